#pragma once
#include <memory>
#include <string>

namespace platform {

class PlayerHands;
class Simulation;

// A way of playing for the balance run. Act is asked every kActEvery frames (a player's
// reaction time); it looks at what the screen shows and presses buttons through the hands.
class Strategy {
public:
    static constexpr int kActEvery = 6;  // 0.1 s

    virtual ~Strategy() = default;
    virtual void Act(PlayerHands& hands, Simulation& simulation) = 0;

    // "greedy", "no-video" or "idle"; null for another name.
    [[nodiscard]] static std::unique_ptr<Strategy> Make(const std::string& name);
    [[nodiscard]] static const char* Names() { return "greedy, no-video, idle"; }
};

}  // namespace platform
