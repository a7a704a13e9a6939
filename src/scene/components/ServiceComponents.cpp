/*
 * Binds the service, shop, audio and settings components of a layout to their fields.
 * RegisterServiceComponents gives the builder one binder per type name; a binder receives the
 * component and its Fields and turns field names into assets, components and plain values.
 * Required links are stored as the address of a returned reference, while optional ones are
 * pointers that may stay null. Several binders also check what they read and throw f.Fail with the
 * field's name, so a bad layout stops during binding instead of at first use.
 */
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "fleet/OriginalText.h"
#include "core/BoolValue.h"
#include "data/FightLoader.h"
#include "data/Building.h"
#include "data/FightManager.h"
#include "engine/Layout.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"
#include "services/AdsSDK.h"
#include "services/PaymentController.h"
#include "services/ShopItem.h"
#include "services/AnalyticsSetup.h"
#include "services/NotificationController.h"
#include "services/MunitionVideo.h"
#include "services/Setting.h"
#include "services/SaveTransferPanel.h"
#include "services/Settings.h"
#include "services/SettingsButton.h"
#include "services/SoundController.h"
#include "services/TrackingController.h"

namespace scene {
namespace {

using Scripts::Objects::BoolValue;

// The four events are borrowed by address, not owned, so the assets must outlive the component.
void BindAdsSDK(Scripts::Ads::AdsSDK& c, const engine::Fields& f) {
    using Scripts::Objects::GameEvent;
    c.rewardedAdStart = &f.Asset<GameEvent>("rewardedAdStart");
    c.rewardedAdDone = &f.Asset<GameEvent>("rewardedAdDone");
    c.rewardedAdClosed = &f.Asset<GameEvent>("rewardedAdClosed");
    c.rewardedAdLoaded = &f.Asset<GameEvent>("rewardedAdLoaded");
}

void BindPaymentController(Scripts::Controller::PaymentController& c, const engine::Fields& f) {
    c.paymentProductsFetched = &f.Asset<Scripts::Objects::GameEvent>("paymentProductsFetched");
    // ShopItem reads a field of the same name. The two work on one DoubleValue only if the layout
    // names the same asset in both.
    c.premium = &f.Asset<Scripts::Objects::DoubleValue>("premium");
}

// The match is exact and case-sensitive: "Ammo" is accepted, "ammo" throws. There is no default,
// so a new Type value needs its own line here before a layout can use it.
Scripts::Shop::ShopItem::Type ParseShopItemType(const engine::Fields& f) {
    using Type = Scripts::Shop::ShopItem::Type;
    const std::string name = f.String("itemType");
    if (name == "Ammo") return Type::Ammo;
    if (name == "Credits") return Type::Credits;
    if (name == "Premium") return Type::Premium;
    throw f.Fail("itemType", "expected Ammo, Credits or Premium, not '" + name + "'");
}

void BindShopItem(Scripts::Shop::ShopItem& c, const engine::Fields& f) {
    using Scripts::Objects::DoubleValue;
    using Scripts::Objects::GameEvent;
    c.type = ParseShopItemType(f);
    c.value = f.Int("value");
    // One integer field serves both meanings named in the error below, a price or a product
    // identifier, so the same lower bound applies to either.
    c.price = f.Int("price");
    // Zero is refused as well as negative numbers: a value of 1 passes, 0 and -5 throw.
    if (c.value <= 0) throw f.Fail("value", "expected an amount above 0");
    if (c.price <= 0) throw f.Fail("price", "expected a price (or a product identifier) above 0");
    // The empty default makes the sprite optional. The name is stored as text and is not looked up
    // here.
    c.sprite = f.String("sprite", "");
    c.txtValue = &f.Component<Scripts::Ui::OriginalText>("txtValue");
    c.txtPrice = &f.Component<Scripts::Ui::OriginalText>("txtPrice");
    c.btnBuy = &f.Component<engine::Button>("btnBuy");
    // Null when the layout leaves it out, as are the three particle events below; code using these
    // members has to test them first.
    c.image = f.OptionalComponent<engine::Image>("image");
    c.premium = &f.Asset<DoubleValue>("premium");
    c.ammo = &f.Asset<DoubleValue>("ammo");
    c.credits = &f.Asset<DoubleValue>("credits");
    c.playCreditsParticle = f.OptionalAsset<GameEvent>("playCreditsParticle");
    c.playMunitionParticle = f.OptionalAsset<GameEvent>("playMunitionParticle");
    c.playPremiumParticle = f.OptionalAsset<GameEvent>("playPremiumParticle");
}

// Needs the current Audio to hold its clips and mixer groups already, because both names are
// checked against it during binding.
void BindAudioSource(engine::AudioSource& c, const engine::Fields& f) {
    c.clip = f.String("clip");
    if (!engine::Audio::Current().HasClip(c.clip))
        throw f.Fail("clip", "no clip named '" + c.clip + "' in Sounds.json");
    c.group = f.String("group", engine::Audio::kEffectsGroup);
    // GetFloat serves as an existence test: its result tells whether the mixer knows the group,
    // and the number it writes is thrown away.
    float unused = 0;
    if (!engine::Audio::Current().mixer().GetFloat(c.group, unused))
        throw f.Fail("group", "expected \"music\" or \"effects\", not '" + c.group + "'");
    c.loop = f.Bool("loop", false);
    c.playOnAwake = f.Bool("playOnAwake", false);
    c.SetVolume(f.Float("volume", 1));
}

void BindSoundController(Scripts::Controller::SoundController& c, const engine::Fields& f) {
    using engine::AudioSource;
    // Taken from the current Audio, not from a layout field, so it is the same mixer that
    // BindAudioSource checks group names against. Only its address is kept, so the mixer must
    // outlive the controller.
    c.mixer = &engine::Audio::Current().mixer();
    c.music = &f.Asset<BoolValue>("music");
    c.soundEffects = &f.Asset<BoolValue>("soundEffects");
    // The first three sounds are lists, so a layout can give several sources for each; the five
    // after them are single, required sources.
    c.fight = f.Components<AudioSource>("fight");
    c.fightExplosion = f.Components<AudioSource>("fightExplosion");
    c.moneyDrop = f.Components<AudioSource>("moneyDrop");
    c.tap = &f.Component<AudioSource>("tap");
    c.background = &f.Component<AudioSource>("background");
    c.backgroundFight = &f.Component<AudioSource>("backgroundFight");
    c.windowOpen = &f.Component<AudioSource>("windowOpen");
    c.windowClose = &f.Component<AudioSource>("windowClose");
}

void BindSetting(Scripts::Ui::Setting& c, const engine::Fields& f) {
    c.btnActive = &f.Component<engine::Button>("btnActive");
    c.btnInActive = &f.Component<engine::Button>("btnInActive");
    // The layout chooses the flag, so one component type can serve several settings, each with its
    // own BoolValue.
    c.boolValue = &f.Asset<BoolValue>("boolValue");
}


// Stores nothing and only checks that a Button sits on the same object. The failure is reported on
// "type" because no field of its own is involved.
void BindSettingsButton(Scripts::Ui::SettingsButton&, const engine::Fields& f) {
    if (!f.self().GetComponent<engine::Button>())
        throw f.Fail("type", "a SettingsButton needs a Button beside it");
}

void BindNotificationController(Scripts::Controller::NotificationController& c, const engine::Fields& f) {
    c.notificationSetting = &f.Asset<BoolValue>("notificationSetting");
}

void BindTrackingController(Scripts::Controller::TrackingController& c, const engine::Fields& f) {
    c.fightManager = &f.Asset<Scripts::Data::FightManager>("fightManager");
}

void BindMunitionVideo(Scripts::Bonus::MunitionVideo& c, const engine::Fields& f) {
    c.munition = &f.Asset<Scripts::Objects::DoubleValue>("munition");
    c.fightBuilding = &f.Asset<Scripts::Data::Building>("fightBuilding");
    // Reads the asset's type and name during binding, so the building must have been filled in
    // before this layout is built.
    if (c.fightBuilding->type != Scripts::Data::Building::Type::Fight)
        throw f.Fail("fightBuilding", "'" + c.fightBuilding->name() + "' is not the Fight building");
    c.tab = &f.Component<engine::Button>("tab");
    c.building = f.OptionalComponent<engine::Button>("building");
    // The button may be absent, but one that is given must have a parent object, since that parent
    // is the bubble shown with the offer.
    if (c.building && !c.building->gameObject().parent()) throw f.Fail("building", "needs a parent: the bubble shown with the offer");
    // The component's own initial duration is the fallback, and the check below covers that
    // fallback too.
    c.duration = f.Int("duration", c.duration);
    if (c.duration <= 0) throw f.Fail("duration", "expected a number of seconds above 0, not " + std::to_string(c.duration));
}

void BindSettings(Scripts::Screens::Overlay::Settings& c, const engine::Fields& f) {
    // The close button and panel come from the binder shared by overlay screens; only the fields
    // special to Settings are read here.
    BindOverlayBase(c, f);
    c.saveTransfer = f.OptionalComponent<Scripts::Screens::Overlay::SaveTransferPanel>("saveTransfer");
}

void BindSaveTransferPanel(Scripts::Screens::Overlay::SaveTransferPanel& c, const engine::Fields& f) {
    c.btnExport = &f.Component<engine::Button>("btnExport");
    c.btnImport = &f.Component<engine::Button>("btnImport");
    c.txtMessage = &f.Component<engine::Text>("txtMessage");
}

}  // namespace

// The strings are the type names a layout must use, so renaming one breaks the layouts that
// mention it. A component with a new binder also needs a line here.
void RegisterServiceComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Ads::AdsSDK>("AdsSDK", BindAdsSDK);
    builder.Register<Scripts::Controller::PaymentController>("PaymentController", BindPaymentController);
    builder.Register<Scripts::Shop::ShopItem>("ShopItem", BindShopItem);
    builder.Register<engine::AudioSource>("AudioSource", BindAudioSource);
    builder.Register<Scripts::Controller::SoundController>("SoundController", BindSoundController);
    builder.Register<Scripts::Ui::Setting>("Setting", BindSetting);
    builder.Register<Scripts::Screens::Overlay::Settings>("Settings", BindSettings);
    builder.Register<Scripts::Screens::Overlay::SaveTransferPanel>("SaveTransferPanel", BindSaveTransferPanel);
    builder.Register<Scripts::Ui::SettingsButton>("SettingsButton", BindSettingsButton);
    builder.Register<Scripts::Controller::NotificationController>("NotificationController",
                                                                  BindNotificationController);
    builder.Register<Scripts::Controller::TrackingController>("TrackingController", BindTrackingController);
    // Has no fields to read, but is still registered so that a layout can name it.
    builder.Register<Scripts::SDK::AnalyticsSetup>(
        "AnalyticsSetup", [](Scripts::SDK::AnalyticsSetup&, const engine::Fields&) {});
    builder.Register<Scripts::Bonus::MunitionVideo>("MunitionVideo", BindMunitionVideo);
}

}  // namespace scene
