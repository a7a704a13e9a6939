#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// A burst of particles; the renderer draws a short sparkle while it plays.
class ParticleSystem : public Component {
public:
    float duration = 1;
    GameObject* simulationSpace = nullptr;  // particles stay put relative to this object

    void Play() { playing_ = true; elapsed_ = 0; ++plays_; }
    void Stop() { playing_ = false; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] float elapsed() const { return elapsed_; }
    [[nodiscard]] int playCount() const { return plays_; }
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int plays_ = 0;
};

}  // namespace engine
