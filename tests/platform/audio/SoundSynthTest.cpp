/*
 * Renders the game's sound recipes to samples and checks the results by measurement: length,
 * loudness, repeatability and the seam of the music loop. The recipes come from the shipped sound
 * list, so a clip added there is tested without a change here. The remaining tests feed bad
 * recipes to the synthesiser and bad lists to the loader, and look for the clip or entry and the
 * field in the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace {

constexpr int kRate = 8000;  // enough to check the shapes, quick to make

std::vector<engine::ClipRecipe> GameClips() {
    return engine::SoundBank::Load(std::filesystem::path(BRONTAVO_ASSET_DIR) / "Sounds.json");
}

TEST(SoundSynth, EveryClipOfTheGameIsMadeAtItsLengthAudibleAndInRange) {
    for (const auto& clip : GameClips()) {
        auto samples = platform::SoundSynth::Render(clip, kRate);
        // The length is rounded to the nearest sample: 0.5 s at 8000 samples a second gives 4000.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(clip.seconds * kRate))) << clip.name;
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 1.0f) << clip.name;
        // The peak starts at 0, so a silent or empty clip fails here.
        EXPECT_GT(peak, 0.1f) << clip.name;
        // Compares every sample exactly, without a tolerance, so any unseeded randomness or state
        // kept between renders shows.
        EXPECT_EQ(samples, platform::SoundSynth::Render(clip, kRate)) << clip.name << " differs between runs";
    }
}

TEST(SoundSynth, TheMusicLoopsWithoutAClick) {
    for (const auto& clip : GameClips()) {
        if (clip.synth != "music") continue;
        auto samples = platform::SoundSynth::Render(clip, kRate);
        // On repeat the last sample is followed by the first, so a large step between them would
        // be heard as a click. front() and back() need a clip that is not empty.
        EXPECT_LT(std::abs(samples.front()), 0.02f) << clip.name;
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f) << clip.name;
    }
}

TEST(SoundSynth, TheMusicStopsBeingMadeOnceAsked) {
    for (const auto& clip : GameClips()) {
        if (clip.synth != "music") continue;
        std::atomic<bool> stop{false};
        // Passing a flag that stays false must give the same samples as passing none.
        EXPECT_EQ(platform::SoundSynth::Render(clip, kRate, &stop), platform::SoundSynth::Render(clip, kRate))
            << clip.name << ": a stop never asked for changes nothing";
        stop = true;
        // The flag is set before rendering begins, so not one audible sample may come out. The
        // length is left open, since all_of also holds for an empty result.
        auto cut = platform::SoundSynth::Render(clip, kRate, &stop);
        EXPECT_TRUE(std::all_of(cut.begin(), cut.end(), [](float s) { return s == 0; })) << clip.name;
    }
}

TEST(SoundSynth, ABadRecipeNamesTheClipAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (Case c :
         {Case{R"({"name":"x","seconds":1,"synth":"kazoo"})", "clip 'x': field 'synth'"},
          Case{R"({"name":"x","seconds":1,"synth":"shot","pitch":"high"})", "clip 'x': field 'pitch'"},
          Case{R"({"name":"x","seconds":1,"synth":"music","mode":"lydian"})", "clip 'x': field 'mode'"}}) {
        // Built by hand and not through SoundBank::Load, so the error has to come from Render
        // itself. The rows cover an unknown synth, text where a number belongs and an unknown
        // mode.
        engine::ClipRecipe clip;
        clip.params = nlohmann::json::parse(c.json);
        clip.name = clip.params["name"];
        clip.seconds = clip.params["seconds"];
        clip.synth = clip.params["synth"];
        try {
            (void)platform::SoundSynth::Render(clip, kRate);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const engine::SoundBankError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SoundBank, ABrokenClipListNamesTheEntryAndTheField) {
    const auto file = std::filesystem::temp_directory_path() / "brontavo-sounds-test.json";
    struct Case {
        const char* json;
        const char* message;
    };
    // Entries are counted from 0, and a duplicate is blamed on the later one: two clips named 'a'
    // give clips[1].
    for (Case c :
         {Case{R"({"clips":[{"name":"a","seconds":0,"synth":"tap"}]})", "clips[0]: field 'seconds'"},
          Case{R"({"clips":[{"name":"a","seconds":1,"synth":"tap"},{"name":"a","seconds":1,"synth":"tap"}]})",
               "clips[1]: clip 'a' defined twice"},
          Case{R"({"clips":[{"seconds":1,"synth":"tap"}]})", "clips[0]: missing field 'name'"},
          Case{R"([1,2])", "expected {\"clips\""}}) {
        { std::ofstream(file) << c.json; }
        try {
            (void)engine::SoundBank::Load(file);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const engine::SoundBankError& e) {
            // The field and the file are searched separately, so their order in the message is
            // free.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
