/*
 * Gives ad tests a ready scene in which four ad events are joined to listeners that append to one
 * shared list, so a test can check order and number with a single comparison. A derived fixture
 * calls MakeAds with its own service and then moves time with Frame or Run.
 */
#pragma once
// A scene holding an AdsSDK over a given rewarded-video service, with every ad event it raises
// written down in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/ResetSingletons.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "services/AdsSDK.h"

namespace testing_support {

class AdsTestScene : public ::testing::Test {
protected:
    // Declared before the scene and so destroyed after it, since the listeners in the scene point
    // to events kept here.
    engine::AssetRegistry assets;
    engine::Scene scene;
    Scripts::Ads::AdsSDK* ads = nullptr;
    std::vector<std::string> events;

    // Builds the AdsSDK over the service; call it from SetUp.
    void MakeAds(engine::RewardedVideoService& service) {
        // The old singleton goes first, and scene, assets and service are in place before the
        // component is created, so it starts against this test's objects.
        ResetSingletons<Scripts::Ads::AdsSDK>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        Scripts::Ads::AdsSDK::InstallService(&service);
        ads = &scene.CreateObject("AdsSDK").AddComponent<Scripts::Ads::AdsSDK>();
        ads->rewardedAdStart = Listen("start");
        ads->rewardedAdDone = Listen("done");
        ads->rewardedAdClosed = Listen("closed");
        ads->rewardedAdLoaded = Listen("loaded");
    }
    void TearDown() override {
        // The service belongs to the derived fixture, so the static pointer is cleared before that
        // object dies.
        Scripts::Ads::AdsSDK::InstallService(nullptr);
        engine::AssetRegistry::Install(nullptr);
    }

    Scripts::Objects::GameEvent* Listen(const std::string& name) {
        auto& event = assets.Add<Scripts::Objects::GameEvent>(name);
        auto& listener = scene.CreateObject(name).AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&event);
        // The name is captured by value because the response runs long after Listen has returned.
        listener.AddResponse([this, name] { events.push_back(name); });
        return &event;
    }
    void Frame() { scene.Frame(1.0f / 60); }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 29.5 s gives 1770 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
};

}  // namespace testing_support
