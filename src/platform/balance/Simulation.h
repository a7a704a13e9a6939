#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/WallClock.h"
#include "engine/ui/PointerRouter.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "scene/Game.h"

namespace platform {

// The real game running headless at its own frame step (1/60 s) as fast as the machine goes,
// with a wall clock that follows the frames. Time away is the wall clock moving alone while the
// game is closed, so a return pays the offline earnings exactly as a player's return does.
class Simulation {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFramesPerSecond = 60;

    Simulation(const AppOptions& options, std::filesystem::path saveDir, double startUnix);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // One frame of 1/60 s.
    void Frame();
    // Quits the game (it saves), lets `seconds` pass on the wall clock alone and launches it
    // again from the save.
    void Away(double seconds);
    void Quit();

    [[nodiscard]] scene::Game& game() { return *game_; }
    [[nodiscard]] engine::PointerRouter& router() { return router_; }
    // Simulated seconds since the start: the frames played plus the time away.
    [[nodiscard]] double seconds() const { return static_cast<double>(frames_) / kFramesPerSecond + away_; }
    [[nodiscard]] std::int64_t frames() const { return frames_; }
    // Counts launches, so the strategy's hands know when to find the scene's parts again.
    [[nodiscard]] int launches() const { return launches_; }
    [[nodiscard]] const std::filesystem::path& saveDir() const { return saveDir_; }

private:
    void Launch();

    std::filesystem::path saveDir_;
    scene::GameOptions gameOptions_;
    engine::ManualWallClock clock_;
    engine::ScopedWallClock useClock_;
    GameServices services_;
    std::unique_ptr<scene::Game> game_;
    engine::PointerRouter router_;
    double start_;
    double away_ = 0;
    std::int64_t frames_ = 0;
    int launches_ = 0;
    bool quit_ = false;
};

}  // namespace platform
