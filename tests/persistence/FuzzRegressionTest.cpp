// What the load-path fuzzer found, replayed as tests: every input kept under tests/fuzz/regressions
// (and every seed of its corpus) goes through the same harness as in the fuzzer, under this
// build's sanitizers, and a save that loaded must be written back as one that loads again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../fuzz/LoadPathHarness.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs() {
    std::vector<fs::path> inputs;
    for (const char* folder : {"regressions", "corpus"})
        for (const auto& entry : fs::directory_iterator(fs::path(BRONTAVO_TEST_DIR) / "fuzz" / folder))
            if (entry.path().filename() != "README.md") inputs.push_back(entry.path());
    return inputs;
}

TEST(FuzzRegressions, EveryKeptInputLoadsWithoutHarmAndWhatLoadedLoadsAgain) {
    brontavo::fuzz::LoadPathHarness harness(BRONTAVO_ASSET_DIR);
    ASSERT_TRUE(harness.ready());
    const auto inputs = Inputs();
    ASSERT_FALSE(inputs.empty());
    int loaded = 0;
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const auto outcome = harness.Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_TRUE(!outcome.loaded || outcome.reloaded) << input.filename() << " was written back unloadable";
        loaded += outcome.loaded;
    }
    // The corpus holds good saves: a harness that loads none of them checks nothing.
    EXPECT_GT(loaded, 0);
}

TEST(FuzzRegressions, AnInputSplitsIntoSavePaymentsAndExportAtItsNulBytes) {
    struct Case {
        const char* name;
        std::string input;
        std::string save;
        const char* pending;
        const char* exported;
    };
    const Case cases[] = {
        {"a save alone", "{}", "{}", nullptr, nullptr},
        {"with payments", std::string("{}\0{\"a\":1}", 10), "{}", "{\"a\":1}", nullptr},
        {"with an export", std::string("{}\0\0BRONTAVO1:x", 16), "{}", "", "BRONTAVO1:x"},
    };
    for (const Case& c : cases) {
        const auto parts =
            brontavo::fuzz::Split(reinterpret_cast<const std::uint8_t*>(c.input.data()), c.input.size());
        EXPECT_EQ(parts.save, c.save) << c.name;
        EXPECT_EQ(parts.pending.has_value(), c.pending != nullptr) << c.name;
        if (c.pending && parts.pending) {
            EXPECT_EQ(*parts.pending, c.pending) << c.name;
        }
        EXPECT_EQ(parts.exported.has_value(), c.exported != nullptr) << c.name;
        if (c.exported && parts.exported) {
            EXPECT_EQ(*parts.exported, c.exported) << c.name;
        }
    }
}

}  // namespace
