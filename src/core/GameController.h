#pragma once
#include <cstdint>

#include "core/Singleton.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Controller {

// What the game clock starts on its first frame: loading the saved game.
class GameLoader {
public:
    virtual ~GameLoader() = default;
    virtual void Load() = 0;
};

// Sets the engine up, starts the load on the first frame, turns frame time into the one-second
// game tick, and pauses and restarts the tweens around the application going to the background.
class GameController : public Singleton<GameController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.GameController";

    GameLoader* saveController = nullptr;
    Objects::GameEvent* gameTick = nullptr;

    [[nodiscard]] bool isStarted() const { return isStarted_; }
    [[nodiscard]] double tickRemaining() const { return tickRemaining_; }
    void updateSpeed(std::int32_t add);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool isStarted_ = false;
    double tickRemaining_ = 1.0;
};

}  // namespace Scripts::Controller
