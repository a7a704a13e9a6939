/*
 * Checks how decibels become gain in the mixer, and how sources, voices and the output behave as a
 * scene's frames pass. The fixture sets an audio engine with a recording backend beside a scene,
 * so a test plays a source, runs frames by hand and reads what the output was told. Clips are just
 * names with a length, defined in the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

namespace {

// What the output was told last, voice by voice.
struct RecordingBackend : engine::AudioBackend {
    // Stop erases the entry, so a present key means a voice not yet stopped. Reading with [] adds
    // a missing voice at 0; only count tells a stopped voice from a silent one.
    std::map<int, float> gains;
    std::map<int, int> plays;
    void Play(int voice, const std::string&, bool, float gain) override {
        gains[voice] = gain;
        ++plays[voice];
    }
    void SetGain(int voice, float gain) override { gains[voice] = gain; }
    void Stop(int voice) override { gains.erase(voice); }
};

class AudioTest : public ::testing::Test {
protected:
    engine::Audio audio;
    // Needs audio built before it. Members are destroyed in reverse order, so the scene goes
    // first, while the backend and the audio still exist.
    engine::ScopedAudio use{audio};
    RecordingBackend backend;
    engine::Scene scene;

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        audio.SetBackend(&backend);
        audio.DefineClip("shot", 0.3);
        audio.DefineClip("song", 10);
    }
    engine::AudioSource& Source(const char* clip, const char* group, bool loop = false) {
        auto& s = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.group = group;
        s.loop = loop;
        return s;
    }
};

TEST(AudioMixer, DecibelsBecomeGainAndEightyBelowIsSilence) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB/20): -6.0206 / 20 = -0.30103, which gives 0.5. At -80 that formula would give
    // 1e-4, yet 0 is expected, and the 1e-5 tolerance is tight enough to tell the two apart.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-79.9f, 1.0116e-4f}, Case{-80, 0},
                   Case{-200, 0}})
        EXPECT_NEAR(engine::AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
}

TEST(AudioMixer, OnlyExposedParametersChange) {
    engine::AudioMixer mixer;
    mixer.Expose("music");
    float db = 1;
    EXPECT_TRUE(mixer.SetFloat("music", -80));
    EXPECT_TRUE(mixer.GetFloat("music", db));
    EXPECT_EQ(db, -80);
    EXPECT_FALSE(mixer.SetFloat("voices", -80));
    EXPECT_FALSE(mixer.GetFloat("voices", db));
    EXPECT_EQ(mixer.Gain("voices"), 1);  // a group without a parameter plays as it is
}

TEST_F(AudioTest, AnEffectPlaysForItsClipsLengthInRealTime) {
    auto& shot = Source("shot", "effects");
    scene.time().SetTimeScale(0);  // a paused game still hears its sounds end
    shot.Play();
    EXPECT_TRUE(shot.isPlaying());
    scene.Frame(0.29f);
    EXPECT_TRUE(shot.isPlaying());
    // 0.29 + 0.02 = 0.31, just past the clip's 0.3 seconds.
    scene.Frame(0.02f);
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
    auto& song = Source("song", "music", true);
    song.Play();
    for (int i = 0; i < 30; ++i) scene.Frame(1);
    EXPECT_TRUE(song.isPlaying());
    song.Stop();
    EXPECT_FALSE(song.isPlaying());
    EXPECT_EQ(backend.gains.count(0), 0u);
}

TEST_F(AudioTest, TheOutputHearsVolumeTimesGroupGainAndFollowsTheMixer) {
    auto& song = Source("song", "music", true);
    auto& shot = Source("shot", "effects");
    song.SetVolume(0.5f);
    song.Play();
    shot.Play();
    // The song played first, so it is voice 0 and the shot voice 1; 0.5 volume times a gain of 1
    // is 0.5.
    EXPECT_FLOAT_EQ(audio.Level(0), 0.5f);
    audio.mixer().SetFloat("music", -80);
    EXPECT_EQ(backend.gains[0], 0);  // told at once, while playing
    EXPECT_EQ(backend.gains[1], 1);  // the other group untouched
    audio.mixer().SetFloat("music", 0);
    EXPECT_FLOAT_EQ(backend.gains[0], 0.5f);
}

TEST_F(AudioTest, ResetPutsEveryGroupBackAtZeroDecibels) {
    audio.mixer().SetFloat("music", -80);
    audio.mixer().SetFloat("effects", -80);
    audio.Reset();
    for (const char* group : {"music", "effects"}) EXPECT_EQ(audio.mixer().Gain(group), 1) << group;
}

TEST_F(AudioTest, ADestroyedSourceFreesItsVoiceForTheNext) {
    auto& first = Source("shot", "effects");
    first.Play();
    scene.Destroy(first.gameObject());
    scene.Frame(0.01f);
    auto& second = Source("song", "music");
    EXPECT_EQ(audio.voices().size(), 1u);
    EXPECT_FALSE(second.isPlaying());
}

}  // namespace
