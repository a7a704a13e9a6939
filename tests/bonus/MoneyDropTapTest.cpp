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
        coin = runner->game().scene().Find("MapBonus/MoneyDrop/Coin");
        txt = runner->game().scene().Find("MapBonus/MoneyDrop/TxtCredits");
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
    Play("tap MapBonus/MoneyDrop/Coin\nframes 9\n"
         "expect value Credits >= 16.6666\nexpect value Credits <= 16.6667\n"
         "expect MapBonus/MoneyDrop/TxtCredits visible\nexpect event playSound == 1\n");
    EXPECT_GT(coin->rect.localScale.x, 1.1f);
    EXPECT_LT(Alpha(*coin), 0.9f);
    EXPECT_GT(Alpha(*coin), 0.1f);
    EXPECT_GT(txt->rect.anchoredPosition.y, txtY);
    // Once the clip is over the drop hides and waits afresh.
    Play("wait 1.25\nexpect MapBonus/MoneyDrop/Coin hidden\nexpect MapBonus/MoneyDrop/TxtCredits hidden\n");
    EXPECT_GE(drop->nextShow, Scripts::Bonus::MoneyDrop::kMinWait - 1.0);
    WaitForTheDrop();
    ExpectAtRest();
    Play("expect MapBonus/MoneyDrop/Coin interactable\n");
}

}  // namespace
