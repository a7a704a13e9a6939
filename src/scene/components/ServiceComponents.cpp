#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fleet/OriginalText.h"
#include "engine/Layout.h"
#include "scene/Components.h"
#include "services/AdsSDK.h"
#include "services/PaymentController.h"
#include "services/ShopItem.h"
#include "services/SoundController.h"

namespace scene {
namespace {

void BindAdsSDK(Scripts::Ads::AdsSDK& c, const engine::Fields& f) {
    using Scripts::Objects::GameEvent;
    c.rewardedAdStart = &f.Asset<GameEvent>("rewardedAdStart");
    c.rewardedAdDone = &f.Asset<GameEvent>("rewardedAdDone");
    c.rewardedAdClosed = &f.Asset<GameEvent>("rewardedAdClosed");
    c.rewardedAdLoaded = &f.Asset<GameEvent>("rewardedAdLoaded");
}

void BindPaymentController(Scripts::Controller::PaymentController& c, const engine::Fields& f) {
    c.paymentProductsFetched = &f.Asset<Scripts::Objects::GameEvent>("paymentProductsFetched");
    c.premium = &f.Asset<Scripts::Objects::DoubleValue>("premium");
}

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
    c.price = f.Int("price");
    if (c.value <= 0) throw f.Fail("value", "expected an amount above 0");
    if (c.price <= 0) throw f.Fail("price", "expected a price (or a product identifier) above 0");
    c.sprite = f.String("sprite", "");
    c.txtValue = &f.Component<Scripts::Ui::OriginalText>("txtValue");
    c.txtPrice = &f.Component<Scripts::Ui::OriginalText>("txtPrice");
    c.btnBuy = &f.Component<engine::Button>("btnBuy");
    c.image = f.OptionalComponent<engine::Image>("image");
    c.premium = &f.Asset<DoubleValue>("premium");
    c.ammo = &f.Asset<DoubleValue>("ammo");
    c.credits = &f.Asset<DoubleValue>("credits");
    c.playCreditsParticle = f.OptionalAsset<GameEvent>("playCreditsParticle");
    c.playMunitionParticle = f.OptionalAsset<GameEvent>("playMunitionParticle");
    c.playPremiumParticle = f.OptionalAsset<GameEvent>("playPremiumParticle");
}

}  // namespace

void RegisterServiceComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Ads::AdsSDK>("AdsSDK", BindAdsSDK);
    builder.Register<Scripts::Controller::PaymentController>("PaymentController", BindPaymentController);
    builder.Register<Scripts::Shop::ShopItem>("ShopItem", BindShopItem);
    builder.Register<Scripts::Controller::SoundController>(
        "SoundController", [](Scripts::Controller::SoundController&, const engine::Fields&) {});
}

}  // namespace scene
