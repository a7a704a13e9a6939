#pragma once
#include <string>

namespace engine {

// Where the sound output plugs in. The audio model decides what plays on which voice and how
// loud (the source's volume times its mixer group's gain); a backend makes it heard. Voices are
// small integers, one per audio source, stable for the source's lifetime. Calls come from the
// main thread and must return at once: the mixing itself runs elsewhere (SDL's audio thread).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on `voice` from its beginning, replacing whatever that voice played.
    virtual void Play(int voice, const std::string& clip, bool loop, float gain) = 0;
    // Linear gain, 0 (silent) to 1.
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
};

}  // namespace engine
