#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioBackend;

// The game's sound state: the clips and their lengths, one voice per audio source, and the mixer.
// It decides what plays and how loud, and keeps its own clock of real time (advanced by the
// scene's frames), so "is this source still playing?" has the same answer with any backend, the
// null one of the headless runner included.
class Audio {
public:
    static constexpr const char* kMusicGroup = "music";
    static constexpr const char* kEffectsGroup = "effects";

    struct Voice {
        std::string group;
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool started = false;  // Play was called and neither Stop nor the clip's end came since
        double startedAt = 0;
        bool open = false;
    };

    Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The model of the current run (a process-wide one unless a test installs its own).
    [[nodiscard]] static Audio& Current();
    static void Install(Audio* audio);

    [[nodiscard]] AudioMixer& mixer() { return mixer_; }
    [[nodiscard]] const AudioMixer& mixer() const { return mixer_; }
    // Not owned; null plays nothing.
    void SetBackend(AudioBackend* backend);

    void DefineClip(const std::string& name, double seconds);
    [[nodiscard]] bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
    [[nodiscard]] double ClipSeconds(const std::string& name) const;

    [[nodiscard]] int OpenVoice();
    void CloseVoice(int voice);
    // The group is the source's at the time of playing.
    void Play(int voice, const std::string& clip, const std::string& group, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    [[nodiscard]] bool IsPlaying(int voice) const;
    // What the listener hears of the voice: its volume times its group's gain (0 when stopped).
    [[nodiscard]] float Level(int voice) const;
    [[nodiscard]] const Voice* voice(int voice) const;
    [[nodiscard]] const std::vector<Voice>& voices() const { return voices_; }

    // Real time passing (unscaled: a slowed game still hears its sounds end on time).
    void Advance(double seconds) { now_ += seconds; }
    [[nodiscard]] double now() const { return now_; }

    // A new launch: every group back at 0 dB, no play counted (voices belong to their sources).
    void Reset();

    // How often a clip was started this run.
    [[nodiscard]] int PlayedCount(const std::string& clip) const;
    void ClearPlayed() { playCounts_.clear(); }

private:
    [[nodiscard]] float Gain(const Voice& v) const;
    void Refresh(const std::string& group);

    AudioMixer mixer_;
    AudioBackend* backend_ = nullptr;
    std::map<std::string, double> clips_;
    std::vector<Voice> voices_;
    std::map<std::string, int> playCounts_;
    double now_ = 0;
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
