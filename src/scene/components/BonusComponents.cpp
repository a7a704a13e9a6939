#include "bonus/MoneyBoost.h"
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
    const int seconds = f.Int(field, fallback);
    if (seconds <= 0) throw f.Fail(field, "expected a number of seconds above 0, not " + std::to_string(seconds));
    return seconds;
}

void BindMunitionController(Scripts::Controller::MunitionController& c, const engine::Fields& f) {
    c.munition = &f.Asset<Scripts::Objects::DoubleValue>("munition");
    c.munitionText = f.OptionalComponent<Scripts::Ui::OriginalText>("munitionText");
    c.munitionCountdown = f.OptionalComponent<engine::Text>("munitionCountdown");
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
    if (c.bonus < 1) throw f.Fail("bonus", "expected an income multiplier of 1 or more, not " + std::to_string(c.bonus));
}

}  // namespace

void RegisterBonusComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Controller::MunitionController>("MunitionController", BindMunitionController);
    builder.Register<Scripts::Bonus::MoneyBoost>("MoneyBoost", BindMoneyBoost);
}

}  // namespace scene
