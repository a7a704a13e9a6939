#include "platform/balance/Simulation.h"

namespace platform {
namespace {

// Everything the run's game writes (the save, the tracked events) goes to the run's own folder:
// a balance run must never touch the player's real save folder.
AppOptions InRunFolder(AppOptions options, const std::filesystem::path& saveDir) {
    options.saveDir = saveDir;
    return options;
}

}  // namespace

Simulation::Simulation(const AppOptions& options, std::filesystem::path saveDir, double startUnix)
    : saveDir_(std::move(saveDir)),
      gameOptions_{options.assetDir, saveDir_, engine::SaveFault::None},
      clock_(startUnix),
      useClock_(clock_),
      services_(InRunFolder(options, saveDir_)),
      start_(startUnix) {
    Launch();
}

Simulation::~Simulation() {
    Quit();
    game_.reset();
}

void Simulation::Launch() {
    game_.reset();
    game_ = services_.Launch(gameOptions_);
    router_.SetScene(game_->scene());
    quit_ = false;
    ++launches_;
}

void Simulation::Frame() {
    ++frames_;
    // From whole frames, as the script runner does: summing 1/60 onto a Unix time drifts.
    clock_.Set(start_ + seconds());
    game_->Frame(kFrame);
}

void Simulation::Quit() {
    if (game_ && !quit_) game_->scene().SendQuit();
    quit_ = true;
}

void Simulation::Away(double seconds) {
    Quit();
    away_ += seconds;
    clock_.Set(start_ + this->seconds());
    Launch();
}

}  // namespace platform
