#include "core/GameController.h"

#include "core/GameEvent.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"

namespace Scripts::Controller {

void GameController::Awake() {
    engine::Application::targetFrameRate = 60;
    engine::Application::sleepTimeout = engine::Application::kNeverSleep;
    // Our tween library needs no set-up: finished tweens are never recycled, and a tween tied to
    // an object that has gone stops quietly by construction.
}

void GameController::Start() {
    isStarted_ = true;
    if (saveController) saveController->Load();
}

void GameController::Update() {
    tickRemaining_ -= static_cast<double>(engine::Time::Current().deltaTime());
    if (tickRemaining_ <= 0) {
        if (gameTick) gameTick->Rais();
        tickRemaining_ += 1.0;
    }
}

void GameController::updateSpeed(std::int32_t add) {
    auto& time = engine::Time::Current();
    time.SetTimeScale(time.timeScale() + static_cast<float>(add));
}

void GameController::OnApplicationPause(bool paused) {
    auto& tweens = engine::TweenManager::Current();
    if (paused)
        tweens.PauseAll();
    else if (isStarted_)
        // Every tween goes on where it stood: a sailing loop keeps the part already sailed, and
        // a video's advance (which answers the end of the video) adds to the real position.
        tweens.ResumeAll();
}

}  // namespace Scripts::Controller
