#include "bonus/MunitionController.h"

#include <algorithm>
#include <limits>

#include "core/DoubleValue.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Controller {
namespace {

std::int64_t Saturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void MunitionController::Awake() {
    nextRefill = Saturated(Utils::timestamp(), refillDuration);
    SetGui();
}

void MunitionController::OnGameTick() {
    const std::int64_t now = Utils::timestamp();
    KeepWithinOnePeriod(now);
    const std::int64_t periods = PassedPeriods(now);
    // The schedule advances by whole periods also at the cap, so it keeps its phase.
    for (std::int64_t i = 0; i < periods && !Full(); ++i) munition->update(std::int32_t{1});
    nextRefill = Saturated(nextRefill, periods * std::max<std::int64_t>(refillDuration, 1));
    SetGui();
}

void MunitionController::Load(const std::map<std::string, std::int64_t>& data, std::int64_t awayStart) {
    // A game without a schedule (a new game, a save from before it was kept) starts one, as a
    // launch does; keeping the one in memory would carry a replaced game's clock over.
    if (const auto it = data.find("nextRefill"); it != data.end()) nextRefill = it->second;
    else nextRefill = Saturated(Utils::timestamp(), refillDuration);
    // A game that ticked until its save has its next refill after the save; one due earlier
    // was scheduled on a clock set back (else a set-back-then-right clock refills for the
    // days the clock went back, as the time away would pay them).
    if (nextRefill < awayStart) nextRefill = Saturated(awayStart, std::max<std::int64_t>(refillDuration, 1));
    KeepWithinOnePeriod(Utils::timestamp());
}

void MunitionController::KeepWithinOnePeriod(std::int64_t now) {
    const std::int64_t period = std::max<std::int64_t>(refillDuration, 1);
    if (nextRefill > now) {
        // A clock set back leaves the next refill further away than one period; waiting out the
        // gap would stall the refill for as long as the clock went back. One period from now
        // gives no munition for the lost time and keeps the countdown honest.
        std::int64_t ahead = 0;
        if (__builtin_sub_overflow(nextRefill, now, &ahead) || ahead > period) nextRefill = Saturated(now, period);
        return;
    }
    // A schedule more than MAX periods late fills the store anyway; it is moved on by whole
    // periods (keeping its phase) so that the sums stay far from the ends of 64 bits whatever the
    // saved time was. The difference is exact in unsigned arithmetic since now >= nextRefill.
    const auto late = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(nextRefill);
    const auto whole = late / static_cast<std::uint64_t>(period);
    if (whole <= static_cast<std::uint64_t>(MAX)) return;
    const auto shift = (whole - static_cast<std::uint64_t>(MAX)) * static_cast<std::uint64_t>(period);
    nextRefill = static_cast<std::int64_t>(static_cast<std::uint64_t>(nextRefill) + shift);
}

std::int64_t MunitionController::PassedPeriods(std::int64_t now) const {
    if (nextRefill >= now) return 0;
    const std::int64_t period = std::max<std::int64_t>(refillDuration, 1);
    const std::int64_t late = now - nextRefill;  // at most MAX periods: KeepWithinOnePeriod
    return late / period + (late % period != 0 ? 1 : 0);
}

std::int32_t MunitionController::SecondsToRefill() const {
    // Within [0, refillDuration] after KeepWithinOnePeriod; clamped all the same for a label.
    std::int64_t left = 0;
    if (__builtin_sub_overflow(nextRefill, Utils::timestamp(), &left)) left = nextRefill > 0 ? refillDuration : 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, refillDuration));
}

bool MunitionController::Full() const { return !munition || munition->value() >= LargeNumber(MAX); }

void MunitionController::SetGui() {
    if (!munition) return;
    if (munitionText && munitionText->text())
        munitionText->text()->SetText(TextFormat::Fill(munitionText->originalText(), munition->value().ToDouble()));
    if (!munitionCountdown) return;
    if (Full()) munitionCountdown->SetText("Max");
    else munitionCountdown->SetText(Utils::formatDuration(SecondsToRefill()));
}

}  // namespace Scripts::Controller
