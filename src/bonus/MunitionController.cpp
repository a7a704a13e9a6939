#include "bonus/MunitionController.h"

#include <algorithm>
#include <limits>

#include "core/DoubleValue.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Controller {

void MunitionController::Awake() {
    nextRefill = Utils::timestamp() + refillDuration;
    SetGui();
}

void MunitionController::OnGameTick() {
    const std::int32_t now = Utils::timestamp();
    KeepWithinOnePeriod(now);
    const std::int64_t periods = PassedPeriods(now);
    // The schedule advances by whole periods also at the cap, so it keeps its phase.
    for (std::int64_t i = 0; i < periods && !Full(); ++i) munition->update(std::int32_t{1});
    const std::int64_t next = nextRefill + periods * std::max(refillDuration, 1);
    nextRefill = static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    SetGui();
}

void MunitionController::Load(const std::map<std::string, std::int64_t>& data) {
    // The schedule still counts in 32 bits; a saved time outside them is held to the range
    // (and then to one period from now).
    if (const auto it = data.find("nextRefill"); it != data.end())
        nextRefill = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            it->second, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    KeepWithinOnePeriod(Utils::timestamp());
}

void MunitionController::KeepWithinOnePeriod(std::int32_t now) {
    // A clock set back leaves the next refill further away than one period; waiting out the gap
    // would stall the refill for as long as the clock went back. One period from now gives no
    // munition for the lost time and keeps the countdown honest.
    if (static_cast<std::int64_t>(nextRefill) - now > refillDuration) nextRefill = now + refillDuration;
}

std::int64_t MunitionController::PassedPeriods(std::int32_t now) const {
    if (nextRefill >= now) return 0;
    const std::int64_t period = std::max(refillDuration, 1);
    const std::int64_t late = static_cast<std::int64_t>(now) - nextRefill;
    return (late + period - 1) / period;
}

bool MunitionController::Full() const { return !munition || munition->value() >= LargeNumber(MAX); }

void MunitionController::SetGui() {
    if (!munition) return;
    if (munitionText && munitionText->text())
        munitionText->text()->SetText(TextFormat::Fill(munitionText->originalText(), munition->value().ToDouble()));
    if (!munitionCountdown) return;
    if (Full()) munitionCountdown->SetText("Max");
    else munitionCountdown->SetText(Utils::formatDuration(nextRefill - Utils::timestamp()));
}

}  // namespace Scripts::Controller
