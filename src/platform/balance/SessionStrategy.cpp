/*
 * Plays in bouts: Act passes each turn to the greedy strategy until the session's minutes are used
 * up. It then finds the next start with NextStart and has the simulation skip there, which
 * relaunches the game. Both work in seconds since the run began, so clock times are shifted by the
 * plan's first entry.
 */
#include "platform/balance/SessionStrategy.h"

#include <cmath>
#include <stdexcept>

#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"

namespace platform {
namespace {
constexpr double kDay = 24 * 3600;
constexpr double kHour = 3600;
}  // namespace

SessionStrategy::SessionStrategy(SessionPlan plan) : plan_(std::move(plan)), play_(plan_.videos) {
    // NextStart reads the first entry and searches the list without an end, so it needs at least
    // one.
    if (plan_.times.empty()) throw std::invalid_argument("a session player needs at least one session a day");
}

SessionPlan SessionStrategy::Casual() {
    return {{8 * kHour, 13 * kHour, 20 * kHour}, 15, 30, true};
}

SessionPlan SessionStrategy::Engaged() {
    SessionPlan plan{{}, 10, 10, true};
    for (int i = 0; i < 8; ++i) plan.times.push_back((8 + 2 * i) * kHour);
    return plan;
}

SessionPlan SessionStrategy::Idle() {
    return {{0, 12 * kHour}, 5, 5, false};
}

double SessionStrategy::NextStart(double seconds) const {
    // Second 0 of the run is the first time of the first day.
    const double first = plan_.times.front();
    // Casual asked at 1800 s: day 0 gives starts 0 and 18000 (13:00 less 8:00), and 18000 is
    // returned.
    const double day = std::floor((seconds + first) / kDay);
    for (double d = day;; d += 1)
        for (const double t : plan_.times)
            if (const double start = d * kDay + t - first; start >= seconds) return start;
}

void SessionStrategy::Act(PlayerHands& hands, Simulation& simulation) {
    const double length = 60 * (sessions_ == 1 ? plan_.firstMinutes : plan_.minutes);
    // A video playing at the session's end is watched to its end, as a player would.
    if (simulation.seconds() - sessionStart_ < length || hands.VideoPlaying()) {
        play_.Act(hands, simulation);
        return;
    }
    hands.CloseScreens();
    const double next = NextStart(simulation.seconds());
    simulation.Away(next - simulation.seconds());
    // Read after Away, which adds the pause to seconds().
    sessionStart_ = simulation.seconds();
    ++sessions_;
}

}  // namespace platform
