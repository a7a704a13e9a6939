#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/sdl/SdlMixerBackend.h"

namespace {

using platform::SdlMixerBackend;

engine::ClipRecipe Chirp(const std::string& name, double seconds) {
    return {name, seconds, "chirp", {{"name", name}, {"seconds", seconds}, {"synth", "chirp"}}};
}

// The device is SDL's silent one, so the test needs no sound card; it still mixes in real time.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }

    // Waits (a few seconds at most) for what the worker does on its own time.
    static bool Eventually(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_F(SdlMixerBackendTest, ASoundAskedForBeforeTheDeviceIsOpenPlaysOnceItIs) {
    SdlMixerBackend mixer({Chirp("long", 3), Chirp("loop", 0.5)});
    mixer.Play(0, "long", false, 1);
    mixer.Play(1, "loop", true, 0.5f);
    EXPECT_FALSE(mixer.open());
    mixer.Open();
    ASSERT_TRUE(Eventually([&] { return mixer.open() && Mix_Playing(0) && Mix_Playing(1); }));
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
    // The loop keeps playing past the length of its clip.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(Mix_Playing(1));
}

TEST_F(SdlMixerBackendTest, AWaitingSoundStoppedOrReplacedIsNotPlayed) {
    SdlMixerBackend mixer({Chirp("first", 3), Chirp("second", 3)});
    mixer.Play(0, "first", true, 1);
    mixer.Stop(0);
    mixer.Play(1, "first", true, 1);
    mixer.Play(1, "second", false, 0.25f);  // one sound at a time on a voice: the newer one
    mixer.Open();
    ASSERT_TRUE(Eventually([&] { return mixer.open() && Mix_Playing(1); }));
    EXPECT_FALSE(Mix_Playing(0));
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4);
    EXPECT_NE(Mix_GetChunk(1), nullptr);
}

TEST_F(SdlMixerBackendTest, LeftToTheExitItStopsEverySoundAndPlaysNoMore) {
    SdlMixerBackend mixer({Chirp("long", 3)});
    mixer.Open();
    ASSERT_TRUE(Eventually([&] {
        mixer.Play(0, "long", true, 1);
        return mixer.open() && Mix_Playing(0);
    }));
    mixer.LeaveDeviceToExit();
    EXPECT_FALSE(Mix_Playing(0));
    mixer.Play(0, "long", true, 1);
    EXPECT_FALSE(Mix_Playing(0));
    // What the end of the process does, so the next test finds no device open.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
