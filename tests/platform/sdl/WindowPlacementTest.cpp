#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../CaseName.h"
#include "../../persistence/TestDir.h"

namespace platform {
namespace {

using brontavo::test::operator<<;

struct PlaceCase {
    const char* name;
    WindowRect usable;
    std::optional<WindowRect> asked, remembered;
    WindowRect expected;
};

class WindowPlacementChoose : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlacementChoose, OpensWhereThePlayerCanReachIt) {
    const PlaceCase& c = GetParam();
    const WindowRect got = WindowPlacement::Choose(c.usable, c.asked, c.remembered);
    EXPECT_EQ(got, c.expected) << got.x << "," << got.y << " " << got.width << "x" << got.height;
}

// 1366x768 with a 32 px panel at the top and a 28 px title bar: 1366x708 usable from y = 60.
constexpr WindowRect kLaptop{0, 60, 1366, 708};

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, WindowPlacementChoose,
    ::testing::Values(
        // The default window used to open 960 tall at y = -76 here: now the largest 9:16 that fits.
        PlaceCase{"largest portrait on a laptop", kLaptop, std::nullopt, std::nullopt, {484, 60, 398, 708}},
        PlaceCase{"largest portrait on a phone sized display", {0, 0, 1080, 1920}, std::nullopt, std::nullopt,
                  {0, 0, 1080, 1920}},
        // A narrow tall area: limited by its width, centred in its height.
        PlaceCase{"narrow display", {0, 0, 500, 1900}, std::nullopt, std::nullopt, {0, 506, 500, 888}},
        PlaceCase{"remembered and still on screen", kLaptop, std::nullopt, WindowRect{100, 80, 400, 680},
                  {100, 80, 400, 680}},
        PlaceCase{"remembered on a display no longer there", kLaptop, std::nullopt, WindowRect{2000, 80, 400, 680},
                  {484, 60, 398, 708}},
        PlaceCase{"remembered below the minimum", kLaptop, std::nullopt, WindowRect{100, 80, 200, 300},
                  {484, 60, 398, 708}},
        PlaceCase{"remembered with its title bar above the screen", kLaptop, std::nullopt,
                  WindowRect{100, -76, 540, 960}, {484, 60, 398, 708}},
        PlaceCase{"asked for by --size", kLaptop, WindowRect{0, 0, 540, 600}, WindowRect{100, 80, 400, 680},
                  {413, 114, 540, 600}},
        PlaceCase{"asked taller than the screen: its top on the screen", kLaptop, WindowRect{0, 0, 1080, 1920},
                  std::nullopt, {143, 60, 1080, 1920}},
        // Smaller than the minimum, the display decides: the window fills what there is.
        PlaceCase{"display below the minimum", {0, 0, 300, 500}, std::nullopt, std::nullopt, {0, 0, 300, 500}}),
    brontavo::test::CaseName{});

TEST(WindowPlacement, MinimumIsReadableUnlessTheDisplayIsSmaller) {
    EXPECT_EQ(WindowPlacement::Minimum(kLaptop), (WindowRect{0, 0, 360, 640}));
    EXPECT_EQ(WindowPlacement::Minimum({0, 0, 300, 500}), (WindowRect{0, 0, 300, 500}));
}

TEST(WindowPlacement, RemembersThePlaceInTheSaveFolder) {
    const auto dir = brontavo::test::TestSaveDir();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_EQ(WindowPlacement::Load(dir), std::nullopt);
    WindowPlacement::Save(dir, {10, 70, 420, 746});
    EXPECT_EQ(WindowPlacement::Load(dir), (WindowRect{10, 70, 420, 746}));
    // A damaged file only forgets the place.
    for (const char* text : {"{\"x\": 1", "[]", "{\"x\":1,\"y\":2,\"width\":0,\"height\":5}", "{\"x\":\"a\"}"}) {
        std::ofstream(dir / WindowPlacement::kFileName) << text;
        EXPECT_EQ(WindowPlacement::Load(dir), std::nullopt) << text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
