#pragma once
#include <cstdint>

namespace engine {

// Frame time of the current scene. Game code reads the scaled delta; the time scale slows or
// speeds the whole game (tweens, the game tick, timed routines).
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] std::int64_t frameCount() const { return frameCount_; }
    [[nodiscard]] float fixedDeltaTime() const { return kFixedDeltaTime; }

    void BeginFrame(float unscaled) {
        unscaledDeltaTime_ = unscaled;
        deltaTime_ = unscaled * timeScale_;
        time_ += deltaTime_;
        ++frameCount_;
    }

    // The time of the scene that is current (the one game code runs in).
    [[nodiscard]] static Time& Current();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    std::int64_t frameCount_ = 0;
};

// Engine settings the game asks for on start-up; the front-end reads them.
struct Application {
    static inline int targetFrameRate = -1;
    static constexpr int kNeverSleep = -1;
    static inline int sleepTimeout = 0;
};

}  // namespace engine
