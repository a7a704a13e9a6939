/*
 * Checks that opening and closing a window is heard once the window rows of the wiring table are
 * applied. The test stages a SoundController, applies the rows to it, commits it and then runs
 * both animations on a bare panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "scene/Wiring.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"
#include "services/SoundController.h"

namespace {

// The screens only raise their window sounds; the wiring table makes sound answer them.
TEST(Wiring, WindowSoundsReachTheSoundController) {
    testing_support::ResetSingletons<Scripts::Controller::SoundController>();
    engine::AssetRegistry assets;  // outlives the scene, whose listeners leave its events
    engine::AssetRegistry::Install(&assets);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::Audio audio;
    engine::ScopedAudio useAudio{audio};
    // Both events go into the registry before the rows are applied, because apply is handed this
    // registry.
    for (const char* name :
         {Scripts::Screens::Overlay::kWindowOpenEvent, Scripts::Screens::Overlay::kWindowCloseEvent})
        assets.Add<Scripts::Objects::GameEvent>(name);
    auto staged = scene.Stage("SoundController");
    auto& sound = staged->AddComponent<Scripts::Controller::SoundController>();
    // Each clip name is paired with the address of the field it fills, so one loop sets both
    // sources.
    for (auto [clip, field] :
         {std::pair{"window_open", &sound.windowOpen}, std::pair{"window_close", &sound.windowClose}}) {
        audio.DefineClip(clip, 0.2);
        auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
        source.clip = clip;
        *field = &source;
    }
    int rows = 0;
    // rfind with position 0 is a prefix test: a row that mentions "window" later in its
    // description is not applied.
    for (const auto& row : scene::WiringTable())
        if (row.describe.rfind("window", 0) == 0) {
            row.apply(*staged, assets);
            ++rows;
        }
    scene.Commit(std::move(staged));
    ASSERT_EQ(rows, 2);

    auto& panel = scene.CreateObject("Panel");
    Scripts::Screens::Overlay::AnimationOpen(panel, true, true);
    Scripts::Screens::Overlay::AnimationClose(panel, nullptr, true);
    // No frame has run since the two calls, so the sounds must start within them.
    EXPECT_EQ(audio.PlayedCount("window_open"), 1);
    EXPECT_EQ(audio.PlayedCount("window_close"), 1);
    engine::AssetRegistry::Install(nullptr);
    engine::Scene::SetCurrent(nullptr);
}

}  // namespace
