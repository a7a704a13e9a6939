#pragma once
#include <vector>

#include "platform/balance/GreedyStrategy.h"

namespace platform {

// When a session player comes back and for how long it plays.
struct SessionPlan {
    std::vector<double> times;  // seconds after midnight each session begins, rising
    double minutes = 15;        // every session but the first
    double firstMinutes = 15;   // the first, the day the game was installed
    bool videos = true;
};

// A player who comes back at set times of day: each session is played as greedy plays (with
// videos, as many as the ad network's cap leaves), then the game is closed; the time until the
// next session passes on the wall clock alone and the next launch pays it by the welcome back,
// doubled by its video when one loads within a few seconds. The run begins with the first
// session; the others follow at their times of day.
class SessionStrategy : public Strategy {
public:
    explicit SessionStrategy(SessionPlan plan);
    void Act(PlayerHands& hands, Simulation& simulation) override;

    // Three sessions a day of 15 minutes, the first of 30.
    [[nodiscard]] static SessionPlan Casual();
    // Eight sessions of 10 minutes, every two hours of the day.
    [[nodiscard]] static SessionPlan Engaged();
    // Twice a day for five minutes, without videos.
    [[nodiscard]] static SessionPlan Idle();

    // The start of the first session at or after `seconds` (simulated seconds since the run began).
    [[nodiscard]] double NextStart(double seconds) const;
    [[nodiscard]] int sessions() const { return sessions_; }

private:
    SessionPlan plan_;
    GreedyStrategy play_;
    double sessionStart_ = 0;
    int sessions_ = 1;
};

}  // namespace platform
