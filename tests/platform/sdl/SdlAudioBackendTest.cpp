#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sdl/SdlAudioBackend.h"

namespace {

using platform::SdlAudioBackend;
using Buffer = std::vector<std::int16_t>;

engine::ClipRecipe Chirp(const std::string& name, double seconds) {
    return {name, seconds, "chirp", {{"name", name}, {"seconds", seconds}, {"synth", "chirp"}}};
}

// Waits (a few seconds at most) for what the worker does on its own time.
bool Eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool Silent(const Buffer& b) {
    return std::all_of(b.begin(), b.end(), [](std::int16_t s) { return s == 0; });
}

// Stands in for the sound device: keeps the callback SDL would call, and lets the test pull the
// mix one buffer at a time. Optionally holds the opening until released, as a long search for a
// device does.
struct FakeDevice {
    std::uint32_t id = 999;  // 0: no device found
    bool hold = false;

    std::mutex mutex;
    std::condition_variable changed;
    SDL_AudioSpec askedFor{};
    bool asked = false, released = false;

    SdlAudioBackend::DeviceOpener Opener() {
        return [this](const SDL_AudioSpec& want, std::string& problem) {
            std::unique_lock lock(mutex);
            askedFor = want;
            asked = true;
            changed.notify_all();
            changed.wait(lock, [&] { return !hold || released; });
            if (id == 0) problem = "no device in this test";
            return id;
        };
    }
    void WaitUntilAsked() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return asked; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    Buffer Pull(int frames = 1024) {
        Buffer out(static_cast<std::size_t>(frames) * 2);
        askedFor.callback(askedFor.userdata, reinterpret_cast<Uint8*>(out.data()), static_cast<int>(out.size() * 2));
        return out;
    }
};

// SDL's audio starts with its silent driver, so no test needs a sound card.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    void TearDown() override {
        EXPECT_TRUE(Eventually([] { return SdlAudioBackend::workersRunning() == 0; }));
        // What the end of the process does for a device left to it, so the next test starts clean.
        while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(SdlAudioBackendTest, MixesEachVoiceAtItsLevelAndEndsOrLoopsItsClip) {
    FakeDevice device;
    SdlAudioBackend audio({Chirp("short", 0.05)}, device.Opener());  // 2205 frames
    audio.Play(0, "short", false, 1);
    audio.Open();
    ASSERT_TRUE(Eventually([&] { return audio.open() && !Silent(device.Pull()); }));
    EXPECT_EQ(device.askedFor.freq, SdlAudioBackend::kRate);
    EXPECT_EQ(device.askedFor.channels, 2);

    audio.Play(0, "short", false, 1);
    const Buffer full = device.Pull();
    audio.Play(0, "short", false, 0.5f);
    const Buffer half = device.Pull();
    audio.Play(0, "short", false, 0.5f);
    audio.Play(3, "short", false, 0.5f);  // two voices at half: the whole again
    const Buffer twice = device.Pull();
    for (std::size_t i = 0; i < full.size(); i += 2) {
        EXPECT_EQ(full[i], full[i + 1]) << "both channels alike";
        EXPECT_NEAR(half[i], full[i] / 2, 1) << i;
        EXPECT_NEAR(twice[i], full[i], 1) << i;
    }
    EXPECT_FALSE(Silent(device.Pull()));  // frames 1024 to 2047
    device.Pull();                        // the end of the clip
    EXPECT_TRUE(Silent(device.Pull())) << "a clip not looped plays once";

    audio.Play(0, "short", true, 1);
    const Buffer looped = device.Pull(2205 + 1024);
    EXPECT_TRUE(std::equal(full.begin(), full.end(), looped.begin() + 2 * 2205)) << "a loop starts over";
    audio.Stop(0);
    EXPECT_TRUE(Silent(device.Pull()));
}

TEST_F(SdlAudioBackendTest, ASoundAskedForBeforeItsClipIsMadeStartsOnceItIsUnlessStoppedOrReplaced) {
    FakeDevice waited, alone;
    SdlAudioBackend audio({Chirp("first", 1), Chirp("second", 1)}, waited.Opener());
    audio.Play(0, "first", true, 1);
    audio.Stop(0);
    audio.Play(1, "first", true, 1);
    audio.Play(1, "second", false, 0.25f);  // one sound at a time on a voice: the newer one
    EXPECT_FALSE(audio.open());
    audio.Open();
    ASSERT_TRUE(Eventually([&] { return audio.made(); }));
    // The same sound started alone, for comparison.
    SdlAudioBackend reference({Chirp("first", 1), Chirp("second", 1)}, alone.Opener());
    reference.Open();
    ASSERT_TRUE(Eventually([&] { return reference.open() && reference.made(); }));
    reference.Play(1, "second", false, 0.25f);
    const Buffer expected = alone.Pull();
    EXPECT_FALSE(Silent(expected));
    EXPECT_EQ(waited.Pull(), expected);
}

TEST_F(SdlAudioBackendTest, LeftToTheExitWhileStillLookingForADeviceItWaitsForNothingAndPlaysNothing) {
    FakeDevice device;
    device.hold = true;
    {
        SdlAudioBackend audio({Chirp("long", 3)}, device.Opener());
        audio.Play(0, "long", true, 1);
        audio.Open();
        device.WaitUntilAsked();
        // Neither the leave nor the end of the backend waits for the search, still held.
        audio.LeaveDeviceToExit();
        audio.Play(0, "long", true, 1);
        EXPECT_FALSE(audio.open());
    }
    EXPECT_EQ(SdlAudioBackend::workersRunning(), 1);
    device.Release();
    ASSERT_TRUE(Eventually([] { return SdlAudioBackend::workersRunning() == 0; }));
    // The device found after the leave is never started, and its mix stays silent.
    EXPECT_TRUE(Silent(device.Pull()));
}

TEST_F(SdlAudioBackendTest, LeftToTheExitOnceOpenItStopsEverySound) {
    FakeDevice device;
    SdlAudioBackend audio({Chirp("long", 3)}, device.Opener());
    audio.Open();
    ASSERT_TRUE(Eventually([&] {
        audio.Play(0, "long", true, 1);
        return audio.open() && !Silent(device.Pull());
    }));
    audio.LeaveDeviceToExit();
    EXPECT_TRUE(Silent(device.Pull()));
    audio.Play(0, "long", true, 1);
    EXPECT_TRUE(Silent(device.Pull()));
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << "left for the process's end";
}

TEST_F(SdlAudioBackendTest, WithoutADeviceItStaysSilentAndStopsSdlsAudioAgain) {
    FakeDevice device;
    device.id = 0;
    SdlAudioBackend audio({Chirp("long", 3)}, device.Opener());
    audio.Play(0, "long", true, 1);
    audio.Open();
    ASSERT_TRUE(Eventually([] { return SdlAudioBackend::workersRunning() == 0; }));
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST_F(SdlAudioBackendTest, OpenedHereItReturnsWithTheDeviceOpenAndTheWaitingSoundPlaying) {
    FakeDevice device;
    SdlAudioBackend audio({Chirp("short", 0.05)}, device.Opener());
    audio.Play(0, "short", false, 1);
    audio.OpenHere();
    EXPECT_TRUE(audio.open());
    EXPECT_TRUE(audio.made());
    EXPECT_EQ(SdlAudioBackend::workersRunning(), 0);
    EXPECT_FALSE(Silent(device.Pull()));
}

TEST_F(SdlAudioBackendTest, OpensSdlsOwnDeviceAndClosesItWhenDestroyed) {
    {
        SdlAudioBackend audio({Chirp("long", 3)});
        audio.Play(0, "long", true, 1);
        audio.Open();
        ASSERT_TRUE(Eventually([&] { return audio.open(); }));
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

}  // namespace
