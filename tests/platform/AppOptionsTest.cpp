#include "platform/AppOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::ParseAppOptions;

TEST(AppOptionsTest, ReadsTheWindowAndScriptOptions) {
    const auto window = ParseAppOptions({"--frames", "3", "--save-dir", "/tmp/x", "--ad-fail"});
    EXPECT_EQ(window.windowFrames, 3u);
    EXPECT_EQ(window.saveDir, "/tmp/x");
    EXPECT_TRUE(window.adFail);
    EXPECT_FALSE(window.headless);
    const auto script = ParseAppOptions({"--headless", "--script", "a.script", "--now", "1767225600"});
    EXPECT_TRUE(script.headless);
    EXPECT_EQ(script.windowFrames, 0u);
    EXPECT_EQ(script.now, 1767225600.0);
    EXPECT_FALSE(script.size);
    EXPECT_EQ(ParseAppOptions({"--size", "540x960"}).size, (platform::PixelSize{540, 960}));
}

TEST(AppOptionsTest, BadCommandLinesNameTheProblem) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames expects a non-negative number, got '-1'"},
        {{"--frames", "many"}, "--frames expects a non-negative number, got 'many'"},
        {{"--headless", "--script", "a.script", "--frames", "2"}, "--frames is for the window"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "a.script"}, "--script needs --headless"},
        {{"--size", "540"}, "--size expects WIDTHxHEIGHT in pixels (16 to 8192 each), got '540'"},
        {{"--size", "540x-960"}, "got '540x-960'"},
        {{"--size", "0x960"}, "got '0x960'"},
        {{"--size", "9000x960"}, "got '9000x960'"},
        {{"--size", "x960"}, "got 'x960'"},
    };
    for (const auto& c : cases) {
        try {
            (void)ParseAppOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
