/*
 * Exercises the sound controller on a private audio device: cross-fades between the two background
 * tracks, mixer levels of the two settings, and the choice of a source for short effects. The
 * fixture defines the clips, creates the sources, binds them to the controller, wakes it and then
 * starts both tracks. Time passes only through Run, so a test that doesn't call it sees what
 * happens at once.
 */
#include <gtest/gtest.h>

#include "core/BoolValue.h"
#include "core/GameEvent.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "services/SoundController.h"

namespace {

using Scripts::Controller::SoundController;

class SoundControllerTest : public ::testing::Test {
protected:
    engine::Audio audio;
    // Declared after audio and before scene: the scene with its sources is destroyed first, while
    // the audio is still in place.
    engine::ScopedAudio use{audio};
    engine::Scene scene;
    Scripts::Objects::BoolValue music, effects;
    SoundController* sound = nullptr;

    void SetUp() override {
        engine::Scene::SetCurrent(nullptr);
        (void)SoundController::Instance();
        // The reset comes before this test's scene is current and its controller is added, so it
        // can't touch the controller made below.
        Scripts::SingletonRegistry::ResetAll();
        engine::Scene::SetCurrent(&scene);
        // A fixed seed makes the random picks the same on every run.
        engine::Random::Seed(3);
        // Only "shot" begins with 's' and lasts 0.3 s, short enough to end within a test; the
        // other clips last 60 s and outlive every Run here.
        for (const char* clip : {"map", "fight", "shot", "open", "tap"})
            audio.DefineClip(clip, clip[0] == 's' ? 0.3 : 60);
        auto& object = scene.CreateObject("Sound");
        sound = &object.AddComponent<SoundController>();
        sound->mixer = &audio.mixer();
        sound->music = &music;
        sound->soundEffects = &effects;
        sound->background = &Source("map", "music", true);
        sound->backgroundFight = &Source("fight", "music", true);
        for (int i = 0; i < 3; ++i) sound->fight.push_back(&Source("shot", "effects", false));
        sound->windowOpen = &Source("open", "effects", false);
        sound->tap = &Source("tap", "effects", false);
        // The layout binds before the controller wakes; here it wakes again after binding.
        sound->Awake();
        sound->background->Play();
        sound->backgroundFight->Play();
    }
    engine::AudioSource& Source(const char* clip, const char* group, bool loop) {
        auto& s = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.group = group;
        s.loop = loop;
        return s;
    }
    // Steps the scene in frames of 0.01 s. Adding 0.5 rounds to the nearest count, so 0.3 s gives
    // 30 frames and a product just below a whole number doesn't lose one.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) scene.Frame(0.01f);
    }
    [[nodiscard]] float Map() const { return sound->background->volume(); }
    [[nodiscard]] float Fight() const { return sound->backgroundFight->volume(); }
};

TEST_F(SoundControllerTest, FightMusicStartsSilentAndTheMapsAtFullVolume) {
    EXPECT_EQ(Map(), 1);
    EXPECT_EQ(Fight(), 0);
    EXPECT_TRUE(sound->backgroundFight->isPlaying());  // it plays all the time, only unheard
}

// The two directions have different lengths: after 0.3 s the outgoing track is already at 0 while
// the incoming one is still on its way, and after 1 s in all the incoming one is at 1.
TEST_F(SoundControllerTest, FadeToTheFightIsQuickOutAndSlowIn) {
    sound->Fade();
    Run(0.3f);
    EXPECT_NEAR(Map(), 0, 1e-4f);
    EXPECT_GT(Fight(), 0.3f);
    EXPECT_LT(Fight(), 0.9f);
    Run(0.7f);
    EXPECT_NEAR(Fight(), 1, 1e-4f);
    // And back: the map's music comes up slowly, the fight's goes quickly.
    sound->Fade();
    Run(0.3f);
    EXPECT_NEAR(Fight(), 0, 1e-4f);
    EXPECT_LT(Map(), 0.9f);
    Run(0.7f);
    EXPECT_NEAR(Map(), 1, 1e-4f);
}

// The first fade is only 0.1 s old when the second comes. The last check of the fight's volume, 1
// s after the turn, shows that the first fade no longer pulls it up.
TEST_F(SoundControllerTest, ASecondFadeWithinTheFirstTurnsBackFromWhereItStood) {
    sound->Fade();
    Run(0.1f);
    const float fightThen = Fight();
    ASSERT_LT(Map(), 1);
    sound->Fade();  // the map's music is below 1: it comes back up
    Run(0.3f);
    EXPECT_NEAR(Fight(), 0, 1e-4f);
    EXPECT_GT(fightThen, 0);
    Run(0.7f);
    EXPECT_NEAR(Map(), 1, 1e-4f);
    EXPECT_NEAR(Fight(), 0, 1e-4f);
}

TEST_F(SoundControllerTest, SettingsSetTheirMixerGroupAtOnce) {
    struct Case {
        bool on;
        float decibels;
    };
    for (Case c : {Case{false, -80}, Case{true, 0}}) {
        // The two settings always get opposite values, so a switch that wrote to the other group's
        // level would be noticed.
        music.value = c.on;
        effects.value = !c.on;
        sound->switchMusic();
        sound->switchEffects();
        // Starts at a value that is neither of the expected levels, -80 and 0.
        float db = 1;
        ASSERT_TRUE(audio.mixer().GetFloat("music", db));
        EXPECT_EQ(db, c.decibels);
        ASSERT_TRUE(audio.mixer().GetFloat("effects", db));
        EXPECT_EQ(db, c.on ? -80 : 0);
    }
}

// No frame runs in this test, so sources 0 and 2 stay busy throughout. Twenty rounds give the
// random pick many chances to land on a busy source first.
TEST_F(SoundControllerTest, AShotGoesToTheFreeSource) {
    sound->fight[0]->Play();
    sound->fight[2]->Play();
    for (int i = 0; i < 20; ++i) {  // whatever the random pick, only the free one can take it
        sound->fight[1]->Stop();
        sound->PlayFight();
        EXPECT_TRUE(sound->fight[1]->isPlaying());
    }
    // Two shots started by hand and twenty by PlayFight.
    EXPECT_EQ(audio.PlayedCount("shot"), 22);
}

TEST_F(SoundControllerTest, AShotWithEverySourceBusyCutsNoneOff) {
    for (auto* s : sound->fight) s->Play();
    Run(0.1f);
    sound->PlayFight();
    EXPECT_EQ(audio.PlayedCount("shot"), 3);
    // This makes 0.35 s since the start, past the clip's 0.3 s. A source restarted by PlayFight at
    // 0.1 s would play until 0.4 s and fail the check.
    Run(0.25f);  // all three end on their own time
    for (auto* s : sound->fight) EXPECT_FALSE(s->isPlaying());
}

// The tap's clip lasts 60 s and no frame runs, so it can only have been stopped by the window
// sound.
TEST_F(SoundControllerTest, AWindowSoundReplacesTheTap) {
    sound->tap->Play();
    sound->PlayWindowOpen();
    EXPECT_TRUE(sound->windowOpen->isPlaying());
    EXPECT_FALSE(sound->tap->isPlaying());
}

}  // namespace
