#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "ReadabilityCheck.h"
#include "ScreenScript.h"
#include "core/DoubleValue.h"
#include "core/LargeNumber.h"
#include "engine/Log.h"
#include "scene/Game.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = BRONTAVO_ASSET_DIR;
const fs::path kScreens = kAssets.parent_path() / "docs" / "screenshots";

struct Size {
    int width, height;
};
// A phone's resolution, half of it, and the smallest window the game opens.
constexpr Size kSizes[] = {{1080, 1920}, {540, 960}, {360, 640}};
constexpr Size kSmallest = kSizes[2];

// Large amounts, credits and premium alike: past a double's range, and past the unit letters'
// range where the amount shows in its "E" form (as a long game's credits reach it).
const LargeNumber kLargeAmounts[] = {LargeNumber(1e15), LargeNumber(1e300), LargeNumber::FromParts(9.99, 2147483648)};

// Runs `check` with credits and premium set to each of kLargeAmounts, and gives both back.
template <class F>
void WithAmounts(scene::Game& game, F check) {
    auto* credits = game.assets().Find<Scripts::Objects::DoubleValue>("Credits");
    auto* premium = game.assets().Find<Scripts::Objects::DoubleValue>("Premium");
    ASSERT_TRUE(credits && premium);
    const LargeNumber had[] = {credits->value(), premium->value()};
    for (const LargeNumber& amount : kLargeAmounts) {
        credits->Load(amount);
        premium->Load(amount);
        check(amount);
    }
    credits->Load(had[0]);
    premium->Load(had[1]);
}

// Every screen the README shows (the scripts of docs/screenshots, each `screenshot` a screen),
// checked at a phone's and at half its resolution.
class ScreenReadabilityTest : public test::ScreenScriptTest {
protected:
    ScreenReadabilityTest() : ScreenScriptTest(kScreens) {}
};

TEST_P(ScreenReadabilityTest, EveryTextIsReadable) {
    int screens = 0;
    const auto result = test::RunScreenScript(kScreens / (GetParam() + ".script"), kAssets, dir,
                                              [&](scene::Game& game, const fs::path& name) {
        ++screens;
        for (Size size : kSizes) {
            ReadabilityCheck check(kAssets / "sprites", size.width, size.height);
            for (const auto& p : check.Check(game.scene()))
                ADD_FAILURE() << name.string() << " at " << size.width << "x" << size.height << ": " << p.text << ": "
                              << p.problem;
        }
        ReadabilityCheck smallest(kAssets / "sprites", kSmallest.width, kSmallest.height);
        for (const auto& p : smallest.CheckDisabledButtons(game.scene()))
            ADD_FAILURE() << name.string() << ": " << p.text << ": " << p.problem;
        // The same screen with the largest amounts, at the smallest window, where room is least.
        WithAmounts(game, [&](const LargeNumber& amount) {
            for (const auto& p : smallest.Check(game.scene()))
                ADD_FAILURE() << name.string() << " with credits and premium of " << amount.ToString() << ": "
                              << p.text << ": " << p.problem;
        });
    });
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_GT(screens, 0) << "the script shows no screen";
}

// The script's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenReadabilityTest, ::testing::ValuesIn(test::ScriptNames(kScreens)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace platform
