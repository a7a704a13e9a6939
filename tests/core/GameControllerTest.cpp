/*
 * Drives a controller through a real scene with frames of chosen length and counts the loads and
 * ticks that come out. Before each test the fixture makes its scene current, wires a staged object
 * with the controller and a tick listener, and commits it; no frame runs until the test asks for
 * one. Time passes just as far as each test says, which makes exact tick counts possible.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "engine/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using Scripts::Controller::GameController;

struct CountingLoader : Scripts::Controller::GameLoader {
    int loads = 0;
    void Load() override { ++loads; }
};

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        // The registry is reached through static calls and so outlives the fixture; clearing it
        // before a controller is built keeps one test's state out of the next.
        Scripts::SingletonRegistry::ResetAll();
        auto staged = scene.Stage("Game");
        controller = &staged->AddComponent<GameController>();
        // Event and loader are in place before the commit, so the first frame already finds them.
        controller->gameTick = &tick;
        controller->saveController = &loader;
        auto& listener = staged->AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&tick);
        listener.AddResponse([this] { ++ticks; });
        scene.Commit(std::move(staged));
    }
    void TearDown() override { engine::Scene::SetCurrent(nullptr); }

    // Declared before the scene, which still reaches them while it is torn down.
    Scripts::Objects::GameEvent tick;
    CountingLoader loader;
    engine::Scene scene;
    GameController* controller = nullptr;
    int ticks = 0;
};

TEST_F(GameControllerTest, CreationSetsFrameRateAndNeverSleep) {
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_EQ(engine::Application::sleepTimeout, engine::Application::kNeverSleep);
    EXPECT_FALSE(controller->isStarted());
}

TEST_F(GameControllerTest, FirstFrameStartsAndLoadsOnce) {
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    EXPECT_TRUE(controller->isStarted());
    EXPECT_EQ(loader.loads, 1);
}

TEST_F(GameControllerTest, FirstTickOnTheFrameAFullSecondHasPassed) {
    int frameOfFirstTick = 0;
    // If no tick comes within 240 frames, the result stays 0 and the lower bound below fails
    // instead of the loop running on.
    for (int frame = 1; frame <= 240 && !frameOfFirstTick; ++frame) {
        scene.Frame(1 / 60.f);
        if (ticks == 1) frameOfFirstTick = frame;
    }
    // 60 frames of a float 1/60 sum to a hair under or over one second.
    EXPECT_GE(frameOfFirstTick, 60);
    EXPECT_LE(frameOfFirstTick, 61);
    for (int i = 0; i < 60 * 3; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(GameControllerTest, LongFrameCatchesUpOneTickPerFrame) {
    // 3.5 seconds owe three ticks, but a frame pays out one; the zero-length frames collect the
    // other two and leave half a second to the next.
    scene.Frame(3.5f);
    EXPECT_EQ(ticks, 1);
    scene.Frame(0.0f);
    EXPECT_EQ(ticks, 2);
    scene.Frame(0.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(controller->tickRemaining(), 0.5, 1e-6);
    scene.Frame(0.03f);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(controller->tickRemaining(), 0.47, 1e-6);
}

TEST_F(GameControllerTest, TimeScaleZeroStopsTheTick) {
    controller->updateSpeed(-1);
    // At normal speed these 600 frames would bring about ten ticks.
    for (int i = 0; i < 600; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(ticks, 0);
    controller->updateSpeed(2);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 2.0f);
}

TEST_F(GameControllerTest, ResumeGoesOnWhereTheTweensStood) {
    float value = 0;
    // A linear run from 0 to 10 in one second makes the position readable as time: 0.5 s is 5, a
    // further 0.25 s is 7.5.
    auto tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    tween->SetEase(engine::Ease::Linear);
    scene.time().SetTimeScale(1);
    // Before the first frame: a resume leaves the tween where it is.
    engine::TweenManager::Current().Update(0.5f);
    scene.SendPause(false);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    scene.Frame(0.0f);  // first frame: started
    scene.SendPause(true);
    engine::TweenManager::Current().Update(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-4) << "paused tweens stand still";
    scene.SendPause(false);
    EXPECT_NEAR(value, 5.0f, 1e-4) << "a resume keeps the position";
    EXPECT_TRUE(tween->IsPlaying());
    engine::TweenManager::Current().Update(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-4);
}

}  // namespace
