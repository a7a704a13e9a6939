#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// Where the real sound output plugs in: the model forwards what it decides to play.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayEffect(const std::string& name, float volume) = 0;
    virtual void PlayMusic(const std::string& name, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// The game's sound state: named effects, one music channel and the mixer group volumes.
// It remembers every effect it was asked to play, so tests and the headless runner can read
// what the player would have heard.
class Audio {
public:
    static constexpr const char* kEffectsGroup = "SoundEffects";
    static constexpr const char* kMusicGroup = "Music";

    struct Played {
        std::string name;
        std::string group;
        float volume = 1;  // the group's volume at the time; 0 means muted
    };

    // The model of the current run (a process-wide one unless a test installs its own).
    [[nodiscard]] static Audio& Current();
    static void Install(Audio* audio);

    void Play(const std::string& name);
    void PlayMusic(const std::string& name);
    void StopMusic();
    [[nodiscard]] const std::string& music() const { return music_; }

    // Volumes run from 0 (silent) to 1; an unknown group plays at full volume.
    void SetGroupVolume(const std::string& group, float volume);
    [[nodiscard]] float GroupVolume(const std::string& group) const;

    [[nodiscard]] const std::vector<Played>& played() const { return played_; }
    [[nodiscard]] int PlayedCount(const std::string& name) const;
    void ClearPlayed() { played_.clear(); }

    // Not owned; null plays nothing (headless, tests).
    void SetBackend(AudioBackend* backend) { backend_ = backend; }

private:
    std::map<std::string, float> volumes_;
    std::vector<Played> played_;
    std::string music_;
    AudioBackend* backend_ = nullptr;
};

// Installs an audio model for the lifetime of a scope (tests).
class ScopedAudio {
public:
    explicit ScopedAudio(Audio& audio);
    ~ScopedAudio();
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;

private:
    Audio* previous_;
};

}  // namespace engine
