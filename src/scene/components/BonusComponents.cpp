/*
 * Fills the bonus, munition and rewarded-video components from the fields of a scene layout.
 * RegisterBonusComponents hands the builder one binder per component type, and a binder copies
 * layout values and pointers into the component it is given. Fields read through Component, Object
 * or Asset give a reference, so those pointers are set once the binder returns, while the Optional
 * variants may leave null. Values that would break a clock or an income multiplier are refused
 * here by throwing f.Fail, before the component gets to run with them.
 */
#include "bonus/MoneyBoost.h"
#include "bonus/MoneyDrop.h"
#include "bonus/MoneyVideo.h"
#include "bonus/VideoBar.h"
#include "bonus/VideoController.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ports/PortController.h"
#include "screens/VideoMoney.h"
#include "services/AdsSDK.h"
#include "services/RewardedVideo.h"
#include "bonus/MunitionController.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/Layout.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "scene/Components.h"
#include "ui/Progress.h"

namespace scene {
namespace {

// A period or a duration of zero or less would make the clocks below spin or never move.
int PositiveSeconds(const engine::Fields& f, const char* field, int fallback) {
    // The fallback goes through the same check as an authored value, so a component whose built-in
    // default is 0 is refused too unless its layout sets the field.
    const int seconds = f.Int(field, fallback);
    if (seconds <= 0) throw f.Fail(field, "expected a number of seconds above 0, not " + std::to_string(seconds));
    return seconds;
}

void BindMunitionController(Scripts::Controller::MunitionController& c, const engine::Fields& f) {
    c.munition = &f.Asset<Scripts::Objects::DoubleValue>("munition");
    c.munitionText = f.OptionalComponent<Scripts::Ui::OriginalText>("munitionText");
    c.munitionCountdown = f.OptionalComponent<engine::Text>("munitionCountdown");
    // The component's own initial value serves as the default, so it has to be read before it is
    // overwritten; the same pattern recurs for the other durations and for the boost's bonus.
    c.refillDuration = PositiveSeconds(f, "refillDuration", c.refillDuration);
}

void BindMoneyBoost(Scripts::Bonus::MoneyBoost& c, const engine::Fields& f) {
    c.iconTopBar = f.OptionalObject("iconTopBar");
    c.menuText = f.OptionalComponent<engine::Text>("menuText");
    c.timer = f.OptionalComponent<engine::Text>("timer");
    c.progress = f.OptionalComponent<Scripts::Ui::Progress>("progress");
    c.shiny = f.OptionalComponent<engine::Shine>("shiny");
    c.boostChanged = &f.Asset<Scripts::Objects::GameEvent>("boostChanged");
    c.colorBoost = f.ColorValue("colorBoost", c.colorBoost);
    c.durationInSeconds = PositiveSeconds(f, "durationInSeconds", c.durationInSeconds);
    c.bonus = f.Int("bonus", c.bonus);
    // A bonus of 1 is accepted and leaves income unchanged as a multiplier; 0 or -2 throws.
    if (c.bonus < 1) throw f.Fail("bonus", "expected an income multiplier of 1 or more, not " + std::to_string(c.bonus));
}

// The picture, the amount text and the credits value are needed; the button, animator and sound
// event may be null after binding.
void BindMoneyDrop(Scripts::Bonus::MoneyDrop& c, const engine::Fields& f) {
    c.image = &f.Component<engine::Image>("image");
    c.btn = f.OptionalComponent<engine::Button>("btn");
    c.animator = f.OptionalComponent<engine::Animator>("animator");
    c.txtCredits = &f.Component<engine::Text>("txtCredits");
    c.credits = &f.Asset<Scripts::Objects::DoubleValue>("credits");
    c.playSound = f.OptionalAsset<Scripts::Objects::GameEvent>("playSound");
}

void BindMoneyVideo(Scripts::Bonus::MoneyVideo& c, const engine::Fields& f) {
    c.credits = &f.Asset<Scripts::Objects::DoubleValue>("credits");
    c.tab = &f.Component<engine::Button>("tab");
    c.duration = PositiveSeconds(f, "duration", c.duration);
    c.portController = &f.Component<Scripts::Controller::PortController>("portController");
    c.videoMoney = &f.Component<Scripts::Screens::Overlay::VideoMoney>("videoMoney");
    // The ad service sits above the bonus folder; the scene hands its two calls down.
    c.adLoaded = [] {
        // Instance is asked on each call instead of being captured at bind time, so the answer
        // follows whatever service exists when the callback runs.
        auto* ads = Scripts::Ads::AdsSDK::Instance();
        // A missing service or a missing rewarded video both count as "not loaded", which keeps
        // the callback usable before the ads are set up.
        return ads && ads->rewardedVideo() && ads->rewardedVideo()->isLoaded();
    };
    c.showAd = [] {
        // Does nothing without a service, and does not look at isLoaded itself; that question
        // belongs to adLoaded.
        if (auto* ads = Scripts::Ads::AdsSDK::Instance()) ads->playRewardedVideo();
    };
}

void BindVideoController(Scripts::Controller::VideoController& c, const engine::Fields& f) {
    c.adCounted = &f.Asset<Scripts::Objects::GameEvent>("adCounted");
}

void BindVideoBar(Scripts::Ui::VideoBar& c, const engine::Fields& f) {
    c.progress = &f.Component<engine::Slider>("progress");
    c.progressTxt = &f.Component<engine::Text>("progressTxt");
    c.title = f.OptionalComponent<engine::Text>("title");
    c.btn = &f.Component<engine::Button>("btn");
    c.premium = &f.Asset<Scripts::Objects::DoubleValue>("premium");
    c.playParticle = f.OptionalAsset<Scripts::Objects::GameEvent>("playParticle");
    c.premiumCollected = &f.Asset<Scripts::Objects::GameEvent>("premiumCollected");
}

}  // namespace

// The binders are local to this source file, so this function is how the builder gets hold of
// them. A new bonus component needs both a binder and a row here.
void RegisterBonusComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Controller::MunitionController>("MunitionController", BindMunitionController);
    builder.Register<Scripts::Bonus::MoneyBoost>("MoneyBoost", BindMoneyBoost);
    builder.Register<Scripts::Bonus::MoneyDrop>("MoneyDrop", BindMoneyDrop);
    builder.Register<Scripts::Bonus::MoneyVideo>("MoneyVideo", BindMoneyVideo);
    builder.Register<Scripts::Controller::VideoController>("VideoController", BindVideoController);
    builder.Register<Scripts::Ui::VideoBar>("VideoBar", BindVideoBar);
}

}  // namespace scene
