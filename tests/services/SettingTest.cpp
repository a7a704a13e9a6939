/*
 * Checks that a settings toggle shows one of two buttons by the state of a BoolValue, and that a
 * tap flips the value and raises its event. The fixture stages the row with both buttons, binds
 * the fields and commits it last. A listener on the same event counts the raises, so the tests can
 * compare shown button, value and event.
 */
#include <gtest/gtest.h>

#include "core/BoolValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "services/Setting.h"

namespace {

// One toggle of the settings screen, built as the layout builds it: fields first, then awake.
class SettingTest : public ::testing::Test {
protected:
    // The event outlives the scene, whose listener leaves it when the scene goes.
    Scripts::Objects::GameEvent changed;
    Scripts::Objects::BoolValue value;
    engine::Scene scene;
    engine::Button* on = nullptr;
    engine::Button* off = nullptr;
    engine::GameObject* row = nullptr;
    int raised = 0;

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        value.value = true;
        value.updateEvent = &changed;
        auto& counter = scene.CreateObject("Counter").AddComponent<Scripts::GameEventListener>();
        counter.SetEvent(&changed);
        counter.AddResponse([this] { ++raised; });
        auto staged = scene.Stage("Music");
        auto& setting = staged->AddComponent<Scripts::Ui::Setting>();
        auto on_ = scene.Stage("BtnOn");
        auto off_ = scene.Stage("BtnOff");
        // The plain pointers are taken before the staged objects are moved into the row, as on_
        // and off_ can't be used after that.
        on = &on_->AddComponent<engine::Button>();
        off = &off_->AddComponent<engine::Button>();
        engine::Scene::AdoptStaged(*staged, std::move(on_));
        engine::Scene::AdoptStaged(*staged, std::move(off_));
        setting.btnActive = on;
        setting.btnInActive = off;
        setting.boolValue = &value;
        row = &scene.Commit(std::move(staged));
    }
    [[nodiscard]] bool Shows(engine::Button* b) const { return b->gameObject().activeSelf(); }
};

// Each tap goes to the button then shown: the first turns the value false and swaps the buttons,
// the second turns it true again, with one raise for each.
TEST_F(SettingTest, ShowsTheButtonOfTheStateAndFlipsItOnATap) {
    EXPECT_TRUE(Shows(on));
    EXPECT_FALSE(Shows(off));
    on->Click();
    EXPECT_FALSE(value.value);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Shows(off));
    EXPECT_FALSE(Shows(on));
    off->Click();
    EXPECT_TRUE(value.value);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(Shows(on));
}

TEST_F(SettingTest, ASettingChangedElsewhereShowsRightOnTheNextShowing) {
    row->SetActive(false);
    // The row is hidden here, so it is the showing below that has to bring the buttons in line
    // with the value.
    value.update(false);  // the save's load, after the toggles were built
    row->SetActive(true);
    EXPECT_TRUE(Shows(off));
    EXPECT_FALSE(Shows(on));
}

}  // namespace
