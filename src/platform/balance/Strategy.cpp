/*
 * Turns a strategy's name and optional schedule into a player: session names start from a preset
 * plan that the schedule then overrides, while the two greedy names take no plan.
 */
#include "platform/balance/Strategy.h"

#include <stdexcept>

#include "platform/balance/GreedyStrategy.h"
#include "platform/balance/SessionStrategy.h"

namespace platform {

std::unique_ptr<Strategy> Strategy::Make(const std::string& name, const std::vector<double>& sessionTimes,
                                         std::optional<double> sessionMinutes) {
    std::optional<SessionPlan> plan;
    if (name == "casual") plan = SessionStrategy::Casual();
    if (name == "engaged") plan = SessionStrategy::Engaged();
    if (name == "idle") plan = SessionStrategy::Idle();
    if (!plan) {
        // The name is checked before the schedule, so an unknown name gives null even when session
        // times come with it.
        if (name != "greedy" && name != "no-video") return nullptr;
        if (!sessionTimes.empty() || sessionMinutes)
            throw std::invalid_argument(
                "--sessions and --session-minutes are for casual, engaged and idle, not " + name);
        return std::make_unique<GreedyStrategy>(name == "greedy");
    }
    // An empty list keeps the preset's times, so the plan is never left without a session.
    if (!sessionTimes.empty()) plan->times = sessionTimes;
    // Told a length, every session lasts it, the first too.
    if (sessionMinutes) plan->minutes = plan->firstMinutes = *sessionMinutes;
    return std::make_unique<SessionStrategy>(std::move(*plan));
}

}  // namespace platform
