/*
 * Exercises the button, long-click and progress widgets on an engine::Scene built for each case,
 * calling pointer and click methods directly instead of going through input. Both fixtures make
 * their scene current before a test body runs. The button tests stage an object tree, commit it
 * and then compare colours and materials; the long-click tests advance frames by hand and judge
 * the game times their listener logged.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/CalvexButton.h"
#include "ui/LongClick.h"
#include "ui/MaterialSwitcher.h"
#include "ui/Progress.h"

namespace {

using engine::Color;
using engine::Material;
using Scripts::Ui::CalvexButton;
using Scripts::Ui::MaterialSwitcher;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// White at half alpha, not red at half alpha: a disabled label's colour is replaced, not scaled.
constexpr Color kFaded{1, 1, 1, 0.5f};

// A tinted button: its own image, a plain label, a label that keeps its colour, an icon with
// its own switcher that never greys out.
class CalvexButtonTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // These stay null until Build runs. They are read after the staged root has been moved into
    // the scene, so they rely on Commit leaving the components where they are.
    engine::Image* background = nullptr;
    engine::Text* label = nullptr;
    engine::Text* keepColor = nullptr;
    engine::Image* icon = nullptr;
    CalvexButton* button = nullptr;

    void SetUp() override { engine::Scene::SetCurrent(&scene); }

    // The button is added before its children exist, yet the tests expect it to know them, so its
    // collecting can happen no earlier than Commit. The order Label, Keep, Icon matters too: the
    // expected element lists follow it, with the root's own image first.
    void Build(bool withSwitcher) {
        auto root = scene.Stage("Button");
        background = &root->AddComponent<engine::Image>();
        if (withSwitcher) root->AddComponent<MaterialSwitcher>();
        button = &root->AddComponent<CalvexButton>();
        label = &Child(*root, "Label").AddComponent<engine::Text>();
        label->color = kRed;
        auto& keep = Child(*root, "Keep");
        keepColor = &keep.AddComponent<engine::Text>();
        keepColor->color = kBlue;
        keep.AddComponent<MaterialSwitcher>().textColorSwitch = false;
        auto& iconObject = Child(*root, "Icon");
        icon = &iconObject.AddComponent<engine::Image>();
        // With the grey material set to the normal one, switching to the disabled look leaves the
        // icon unchanged.
        iconObject.AddComponent<MaterialSwitcher>().matGray = Material::Normal;
        scene.Commit(std::move(root));
    }
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::Scene::AdoptStaged(parent, scene.Stage(name));
    }
};

TEST_F(CalvexButtonTest, CollectsItsElementsOnCreation) {
    Build(true);
    EXPECT_NE(button->materialSwitcher, nullptr);
    EXPECT_EQ(button->images, (std::vector<engine::Image*>{background, icon}));
    EXPECT_EQ(button->texts, (std::vector<engine::Text*>{label, keepColor}));
    EXPECT_EQ(button->textColors.at(label), kRed);
    EXPECT_EQ(button->textColors.at(keepColor), kBlue);
    // The label has no switcher of its own and so no entry here; count is used because at would
    // throw on the missing key.
    EXPECT_EQ(button->textMaterial.count(label), 0u);
    EXPECT_NE(button->textMaterial.at(keepColor), nullptr);
    EXPECT_EQ(button->targetGraphic, background);
}

TEST_F(CalvexButtonTest, DisabledGreysOutWhatItsSwitchersSay) {
    Build(true);
    button->SetInteractable(false);
    EXPECT_EQ(background->material, Material::Gray);
    EXPECT_EQ(icon->material, Material::Normal);  // its own switcher wins over the button's
    EXPECT_EQ(label->color, kFaded);
    EXPECT_EQ(label->fontMaterial, Material::Normal);  // no switcher of its own
    EXPECT_EQ(keepColor->color, kBlue);                // textColorSwitch off
    EXPECT_EQ(keepColor->fontMaterial, Material::Gray);
    EXPECT_EQ(button->CurrentTint(), button->colors.disabled);
}

TEST_F(CalvexButtonTest, ReEnablingRestoresColoursAndMaterials) {
    Build(true);
    button->SetInteractable(false);
    button->SetInteractable(true);
    EXPECT_EQ(background->material, Material::Normal);
    // The faded colour holds no trace of red, so this passes only if the authored colour was kept
    // from before the greying.
    EXPECT_EQ(label->color, kRed);
    EXPECT_EQ(keepColor->color, kBlue);
    EXPECT_EQ(keepColor->fontMaterial, Material::Normal);
}

TEST_F(CalvexButtonTest, OnlyTheDisabledStateGreysOut) {
    Build(true);
    button->OnPointerDown();
    EXPECT_EQ(button->state(), engine::Button::State::Pressed);
    EXPECT_EQ(background->material, Material::Normal);
    EXPECT_EQ(label->color, kRed);
    button->OnPointerUp();
}

TEST_F(CalvexButtonTest, WithoutItsOwnSwitcherItActsLikeAPlainButton) {
    // Only the root lacks a switcher here; Keep and Icon still carry theirs. The label's outcome
    // is the reverse of the one with a root switcher: its material greys and its colour stays.
    Build(false);
    button->SetInteractable(false);
    EXPECT_EQ(button->state(), engine::Button::State::Disabled);
    // A plain button's disabled look: its image greyed, its labels dimmed, their colours kept.
    EXPECT_EQ(background->material, Material::Gray);
    EXPECT_EQ(label->color, kRed);
    EXPECT_EQ(label->fontMaterial, Material::Gray);
    EXPECT_EQ(keepColor->fontMaterial, Material::Gray);
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(CalvexButtonTest, AuthoredDisabledButtonStartsGrey) {
    auto root = scene.Stage("Button");
    auto& image = root->AddComponent<engine::Image>();
    root->AddComponent<MaterialSwitcher>();
    // Set before Commit, so the grey look has to be applied on creation and not just when the flag
    // changes later.
    root->AddComponent<CalvexButton>().SetInteractable(false);  // as the layout binds it
    scene.Commit(std::move(root));
    EXPECT_EQ(image.material, Material::Gray);
}

class LongClickTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Button* button = nullptr;
    Scripts::Ui::LongClick* longClick = nullptr;
    std::vector<double> clicks;  // game time of every click

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        auto& object = scene.CreateObject("Button");
        button = &object.AddComponent<engine::Button>();
        longClick = &object.AddComponent<Scripts::Ui::LongClick>();
        button->AddListener([this] { clicks.push_back(scene.time().time()); });
    }
    // Runs whole frames; adding 0.5 before the truncating cast rounds to the nearest count, so 0.1
    // s gives 6 frames.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.Frame(1.0f / 60);
    }
};

TEST_F(LongClickTest, HoldingOneSecondClicksAboutFifteenTimes) {
    button->OnPointerDown();
    EXPECT_TRUE(longClick->running);
    // Starting below zero delays the first click: 0.25 s to reach zero plus one 0.05 s interval
    // gives the 0.3 s expected below. One second then holds about (1.0 - 0.3) / 0.05 + 1 = 15
    // clicks, hence the bounds of 14 and 16.
    EXPECT_DOUBLE_EQ(longClick->holdTime, -0.25);
    Run(1.0);
    button->OnPointerUp();
    EXPECT_GE(clicks.size(), 14u);
    EXPECT_LE(clicks.size(), 16u);
    // ASSERT leaves the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(clicks.empty());
    EXPECT_NEAR(clicks.front(), 0.3, 0.021);
    for (std::size_t i = 1; i < clicks.size(); ++i) {
        // Every 2 or 3 fixed steps (0.05 s on average), seen through 1/60 s frames.
        EXPECT_GE(clicks[i] - clicks[i - 1], 1.0 / 60 - 1e-4);
        EXPECT_LE(clicks[i] - clicks[i - 1], 4.0 / 60 + 1e-4);
    }
}

TEST_F(LongClickTest, ReleasingStopsAtOnce) {
    button->OnPointerDown();
    // Long enough to pass the first click at about 0.3 s, so the count compared after release is
    // not trivially zero.
    Run(0.5);
    button->OnPointerUp();
    auto count = clicks.size();
    EXPECT_GT(count, 0u);
    Run(1.0);
    EXPECT_EQ(clicks.size(), count);
    EXPECT_FALSE(longClick->running);
}

TEST_F(LongClickTest, ShortTapClicksOnlyThroughTheButton) {
    // Click sends no pointer-down, so no hold begins and the following second must add nothing.
    button->Click();
    Run(1.0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(LongClickTest, HeldButtonThatIsNotInteractableDoesNotClick) {
    button->SetInteractable(false);
    button->OnPointerDown();
    Run(1.0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(LongClickTest, HidingTheButtonEndsTheHold) {
    button->OnPointerDown();
    // Stops short of the first click at about 0.3 s, so any logged click would have come after the
    // hold was ended. No pointer-up is sent; OnDisable alone has to end it.
    Run(0.1);
    longClick->OnDisable();  // what hiding the button calls
    Run(1.0);
    EXPECT_TRUE(clicks.empty());
}

TEST(Progress, InnerBarShowsOnlyWhenActive) {
    for (bool innerActive : {false, true}) {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        auto root = scene.Stage("Progress");
        auto& progress = root->AddComponent<Scripts::Ui::Progress>();
        auto& inner = engine::Scene::AdoptStaged(*root, scene.Stage("Inner"));
        progress.innerProgress = &inner.AddComponent<engine::Slider>();
        progress.outerProgress =
            &engine::Scene::AdoptStaged(*root, scene.Stage("Outer")).AddComponent<engine::Slider>();
        // Set while the tree is still staged; the check follows Commit with no frame run between,
        // so the inner bar's visibility must be settled by then.
        progress.innerActive = innerActive;
        scene.Commit(std::move(root));
        EXPECT_EQ(inner.activeSelf(), innerActive);
        EXPECT_TRUE(progress.outerProgress->gameObject().activeSelf());
    }
}

}  // namespace
