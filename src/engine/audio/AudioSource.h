#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// One sound on a scene object: a clip, the mixer group it plays through and its own volume.
// A source plays one sound at a time; playing it again restarts it.
class AudioSource : public Component {
public:
    std::string clip;
    std::string group = "effects";
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);

private:
    int voice_ = -1;
    float volume_ = 1;
};

}  // namespace engine
