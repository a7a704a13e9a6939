#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bonus/MoneyDrop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "platform/headless/ScriptRunner.h"
#include "scene/Game.h"

namespace {

using platform::ScriptRunner;

// The money drop as authored on the harbour map of a new game, tapped through the pointer router
// as a finger would (one docked ship earning 10/6 a second, so only the drop moves the wallet).
class MoneyDropTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(7);
        dir = std::filesystem::temp_directory_path() / ("brontavo-droptap-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        runner = std::make_unique<ScriptRunner>(
            [this] { return std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir}); }, clock, out);
        Play("frames 2\n");
        drop = runner->game().scene().FindObjectOfType<Scripts::Bonus::MoneyDrop>();
        ASSERT_NE(drop, nullptr);
        // Found by the component, wherever the layout puts it.
        coin = drop->gameObject().Find("Coin");
        txt = drop->gameObject().Find("TxtCredits");
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(txt, nullptr);
        txtY = txt->rect.anchoredPosition.y;
    }
    void TearDown() override {
        runner.reset();
        // The income figure outlives the game; the next test starts from a fleet that earns nothing.
        Scripts::Ui::CreditsPerSecondUpdate::creditsPerSecond = LargeNumber::Zero();
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        const ScriptRunner::Result result = runner->Run(in);
        ASSERT_TRUE(result.ok) << result.reason;
    }
    // Runs the game until the drop shows again, a few frames past the end of its wait.
    void WaitForTheDrop() {
        ASSERT_GT(drop->nextShow, 0);
        Play("wait " + std::to_string(std::ceil(drop->nextShow) + 0.1) + "\n");
        ASSERT_TRUE(coin->activeInHierarchy());
    }
    // Where the chest lies on the map, in the map's own units: the same however it is scrolled
    // and zoomed when the chest belongs to the map.
    [[nodiscard]] engine::Vec2 OnTheMap() const {
        const engine::GameObject* world = runner->game().scene().Find("StartMap/Content/World");
        return world->WorldToLocal(coin->WorldRect().center());
    }
    // Shown where a player finds and taps it: inside the map's view, a finger reaching it, and clear
    // of every dock and building (their labels and buttons included).
    void ExpectInSightAndClear(const std::string& view) {
        SCOPED_TRACE(view);
        const engine::Scene& scene = runner->game().scene();
        const engine::Rect sight = scene.Find("StartMap")->WorldRect();
        const engine::Rect chest = coin->WorldRect();
        EXPECT_GE(chest.x, sight.x);
        EXPECT_GE(chest.y, sight.y);
        EXPECT_LE(chest.x + chest.width, sight.x + sight.width);
        EXPECT_LE(chest.y + chest.height, sight.y + sight.height);
        const auto reach = engine::PointerRouter(runner->game().scene()).ReachButton(*coin);
        EXPECT_TRUE(reach.ok()) << reach.refusal;
        for (const auto& thing : scene.Find("StartMap/Content/World")->children()) {
            if (thing.get() == &drop->gameObject() || !thing->activeInHierarchy()) continue;
            ExpectApart(chest, *thing);
        }
    }
    static void ExpectApart(const engine::Rect& chest, const engine::GameObject& thing) {
        if (!thing.activeInHierarchy()) return;
        const engine::Rect r = thing.WorldRect();
        const bool apart = chest.x >= r.x + r.width || r.x >= chest.x + chest.width || chest.y >= r.y + r.height ||
                           r.y >= chest.y + chest.height;
        if (thing.GetComponent<engine::Graphic>() || thing.parent()->name() == "World") {
            EXPECT_TRUE(apart) << "the chest lies on " << thing.path();
        }
        for (const auto& child : thing.children()) ExpectApart(chest, *child);
    }
    void Collect() {
        Play("tap StartMap/Content/World/MoneyDrop/Coin\nwait 1.5\nexpect StartMap/Content/World/MoneyDrop/Coin hidden\n");
    }
    [[nodiscard]] float Alpha(const engine::GameObject& o) const { return o.GetComponent<engine::Graphic>()->color.a; }
    // Shown as authored: full size, opaque, the amount in its place.
    void ExpectAtRest() {
        EXPECT_FLOAT_EQ(coin->rect.localScale.x, 1);
        EXPECT_FLOAT_EQ(Alpha(*coin), 1);
        EXPECT_FLOAT_EQ(Alpha(*txt), 1);
        EXPECT_FLOAT_EQ(txt->rect.anchoredPosition.y, txtY);
    }

    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    std::ostringstream out;
    std::filesystem::path dir;
    std::unique_ptr<ScriptRunner> runner;
    Scripts::Bonus::MoneyDrop* drop = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* txt = nullptr;
    float txtY = 0;
};

TEST_F(MoneyDropTapTest, ATapPopsTheDropAndPaysAndTheNextOneShowsWhole) {
    WaitForTheDrop();
    ExpectAtRest();
    // Halfway through the pop: grown and fading, the amount rising, shown and paid.
    Play("tap StartMap/Content/World/MoneyDrop/Coin\nframes 9\n"
         "expect value Credits >= 16.6666\nexpect value Credits <= 16.6667\n"
         "expect StartMap/Content/World/MoneyDrop/TxtCredits visible\nexpect event playSound == 1\n");
    EXPECT_GT(coin->rect.localScale.x, 1.1f);
    EXPECT_LT(Alpha(*coin), 0.9f);
    EXPECT_GT(Alpha(*coin), 0.1f);
    EXPECT_GT(txt->rect.anchoredPosition.y, txtY);
    // Once the clip is over the drop hides and waits afresh.
    Play("wait 1.25\nexpect StartMap/Content/World/MoneyDrop/Coin hidden\nexpect StartMap/Content/World/MoneyDrop/TxtCredits hidden\n");
    EXPECT_GE(drop->nextShow, Scripts::Bonus::MoneyDrop::kMinWait - 1.0);
    WaitForTheDrop();
    ExpectAtRest();
    Play("expect StartMap/Content/World/MoneyDrop/Coin interactable\n");
}

// The chest belongs to the map: it scrolls and zooms with it, and each time it shows it lands on
// open sea in sight, wherever the player has left the view.
TEST_F(MoneyDropTapTest, TheChestLiesOnTheMapInSightAndClearOfDocksAndBuildings) {
    struct View {
        const char* name;
        const char* moves;  // script lines that move the view before the chest shows
    };
    const View views[] = {
        {"the start view", ""},
        {"dragged up and left", "drag StartMap/Content/World/Port_1 -300 250\nwait 0.5\n"},
        {"dragged down and right", "drag StartMap/Content/World/Port_1 450 -500\nwait 0.5\n"},
        {"zoomed out", "wheel StartMap -8\nwait 1\n"},
        {"zoomed in", "wheel StartMap 12\nwait 1\n"},
    };
    for (const View& view : views) {
        Play(view.moves);
        WaitForTheDrop();
        ExpectInSightAndClear(view.name);
        // Scrolled and zoomed, it keeps its place on the map.
        const engine::Vec2 at = OnTheMap();
        Play("drag StartMap -120 90\nwait 0.3\nwheel StartMap -2\nwait 1\n");
        EXPECT_NEAR(OnTheMap().x, at.x, 1) << view.name;
        EXPECT_NEAR(OnTheMap().y, at.y, 1) << view.name;
        Play("wheel StartMap 2\nwait 1\n");
        Collect();
    }
}

// Under a screen over the map there is no spot a finger reaches: the chest waits for the map.
TEST_F(MoneyDropTapTest, TheChestWaitsWhileAScreenCoversTheMap) {
    Play("tap TopBar/BtnSettings\nwait 0.5\n");
    Play("wait " + std::to_string(std::ceil(drop->nextShow) + 1) + "\n");
    EXPECT_TRUE(drop->waitingForRoom());
    EXPECT_FALSE(coin->activeInHierarchy());
    Play("key escape\nwait 1\n");
    EXPECT_FALSE(drop->waitingForRoom());
    ASSERT_TRUE(coin->activeInHierarchy());
    ExpectInSightAndClear("after the screen closed");
}

}  // namespace

