/*
 * Checks the pop-up and shrink animations of windows: the scale at chosen moments, the sounds and
 * the closing callback. The fixture builds a panel and a SoundController with two audio sources,
 * and joins the window events to it by listeners, since the animations only raise events. Time
 * moves only when a test calls Run, so each scale can be computed exactly from the curve.
 */
#include <gtest/gtest.h>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"
#include "services/SoundController.h"

namespace {

using Scripts::Screens::Overlay::AnimationClose;
using Scripts::Screens::Overlay::AnimationOpen;

class AnimationTest : public ::testing::Test {
protected:
    engine::AssetRegistry assets;  // outlives the scene, whose listeners leave its events
    engine::Scene scene;
    engine::Audio audio;
    engine::ScopedAudio useAudio{audio};
    engine::GameObject* panel = nullptr;

    void SetUp() override {
        // Instance() must resolve to the controller created below and not to one from an earlier
        // test; the assertion further down confirms it.
        testing_support::ResetSingletons<Scripts::Controller::SoundController>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        auto& sound = scene.CreateObject("Sound").AddComponent<Scripts::Controller::SoundController>();
        for (const char* clip : {"window_open", "window_close"}) audio.DefineClip(clip, 0.2);
        sound.windowOpen = &Source("window_open");
        sound.windowClose = &Source("window_close");
        ASSERT_EQ(Scripts::Controller::SoundController::Instance(), &sound);
        // The window sounds are events that sound answers, as the scene's wiring has it.
        Answer(Scripts::Screens::Overlay::kWindowOpenEvent, [&sound] { sound.PlayWindowOpen(); });
        Answer(Scripts::Screens::Overlay::kWindowCloseEvent, [&sound] { sound.PlayWindowClose(); });
        panel = &scene.CreateObject("Panel");
    }
    void TearDown() override { engine::AssetRegistry::Install(nullptr); }
    // Adds the named event to the registry, where the animations can find it, and hangs the
    // response on a listener object of its own.
    void Answer(const char* event, std::function<void()> response) {
        auto& listener = scene.CreateObject(event).AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&assets.Add<Scripts::Objects::GameEvent>(event));
        listener.AddResponse(std::move(response));
    }
    engine::AudioSource& Source(const char* clip) {
        auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
        source.clip = clip;
        return source;
    }
    [[nodiscard]] float Scale() const { return panel->rect.localScale.x; }
    // Runs frames until `seconds` of game time have passed since the last call.
    void Run(float seconds) { scene.Frame(seconds); }
};

// Quadratic ease-out, the library's default curve.
float OutQuad(float t) {
    // Halfway through, at t = 0.5, this gives 1 - 0.25 = 0.75, the factor behind the midpoint
    // checks below.
    return 1 - (1 - t) * (1 - t);
}

TEST_F(AnimationTest, OpenPopsThroughOvershootToFullSize) {
    auto sequence = AnimationOpen(*panel, true, false);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(Scale(), 0);  // applied before the first frame
    EXPECT_NEAR(sequence->Duration(), 0.225f, 1e-5f);
    struct Point {
        float step;
        float scale;
    };
    // Steps are added up, not absolute times. The growth to 1.1 takes 0.15 s and passes 0.825
    // halfway; the return to 1.0 takes 0.075 s and passes 1.025 halfway. The last step checks that
    // the scale stays put after the end.
    const Point points[] = {{0.075f, 1.1f * OutQuad(0.5f)},
                            {0.075f, 1.1f},
                            {0.0375f, 1.1f - 0.1f * OutQuad(0.5f)},
                            {0.0375f, 1.0f},
                            {0.5f, 1.0f}};
    for (const Point& p : points) {
        Run(p.step);
        EXPECT_NEAR(Scale(), p.scale, 1e-3f);
        EXPECT_EQ(panel->rect.localScale.y, panel->rect.localScale.x);
    }
}

TEST_F(AnimationTest, OpenPlaysItsSoundOnlyWhenAsked) {
    for (bool sound : {false, true}) {
        // Without this the plays of the previous round would count too.
        audio.ClearPlayed();
        AnimationOpen(*panel, true, sound);
        EXPECT_EQ(audio.PlayedCount("window_open"), sound ? 1 : 0);
    }
}

TEST_F(AnimationTest, OpenThatDoesNotRunDoesNothing) {
    // An opening animation sets the scale to 0 at once, so starting from 1 shows that the panel
    // was left alone.
    panel->rect.SetUniformScale(1);
    EXPECT_EQ(AnimationOpen(*panel, false, true), nullptr);
    Run(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(audio.PlayedCount("window_open"), 0);
}

TEST_F(AnimationTest, CloseShrinksFromCurrentScaleThenCallsBack) {
    for (float start : {1.0f, 0.5f}) {
        panel->rect.SetUniformScale(start);
        // The callback refers to this local, so the tween has to finish before the loop body ends;
        // the runs below take it past its 0.2 s.
        int calls = 0;
        auto tween = AnimationClose(
            *panel, [&] { ++calls; }, false);
        ASSERT_NE(tween, nullptr);
        Run(0.1f);
        // Halfway a quarter of the starting scale is left: 0.25 from 1, 0.125 from 0.5.
        EXPECT_NEAR(Scale(), start * (1 - OutQuad(0.5f)), 1e-3f);
        EXPECT_EQ(calls, 0);
        Run(0.1f);
        EXPECT_NEAR(Scale(), 0, 1e-4f);
        EXPECT_EQ(calls, 1);
        Run(0.5f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(AnimationTest, ClosePlaysItsSoundAtOnce) {
    for (bool sound : {false, true}) {
        audio.ClearPlayed();
        AnimationClose(*panel, nullptr, sound);
        EXPECT_EQ(audio.PlayedCount("window_close"), sound ? 1 : 0);
        EXPECT_EQ(audio.PlayedCount("window_open"), 0);
    }
}

TEST_F(AnimationTest, CloseOfDestroyedPanelStopsQuietly) {
    int calls = 0;
    AnimationClose(
        *panel, [&] { ++calls; }, false);
    Run(0.05f);
    // The panel goes 0.05 s into the 0.2 s shrink. The runs after it pass the planned end, and the
    // callback must still not be called.
    scene.Destroy(*panel);
    Run(0.05f);
    Run(0.3f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
