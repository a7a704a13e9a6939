#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PlayerHands;
class Simulation;
struct AppOptions;

// A way of playing for the balance run. Act is asked every kActEvery frames (a player's
// reaction time); it looks at what the screen shows and presses buttons through the hands.
class Strategy {
public:
    static constexpr int kActEvery = 6;  // 0.1 s

    virtual ~Strategy() = default;
    virtual void Act(PlayerHands& hands, Simulation& simulation) = 0;

    // The strategy the options name ("greedy", "no-video", "casual", "engaged", "idle"), the
    // session players on the options' own schedule where one is given; null for another name.
    // A schedule for a strategy that plays without pause throws std::invalid_argument.
    [[nodiscard]] static std::unique_ptr<Strategy> Make(const std::string& name,
                                                        const std::vector<double>& sessionTimes = {},
                                                        std::optional<double> sessionMinutes = {});
    [[nodiscard]] static const char* Names() { return "greedy, no-video, casual, engaged, idle"; }
};

}  // namespace platform
