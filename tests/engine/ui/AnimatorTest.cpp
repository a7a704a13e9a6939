#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../CaseName.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

using Key = AnimationCurve::Key;
using Property = AnimationCurve::Property;

constexpr float kFrame = 0.125f;  // a binary fraction, so frame times add up exactly

// A box with a lid under it: the lid grows in over 0.5 s, the box fades out and appears at 0.25 s.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Scene::SetCurrent(&scene);
        box.AddComponent<Image>();
        lid.rect.anchoredPosition = {10, 20};
        AnimationClip clip;
        clip.name = "open";
        clip.parameter = "play";
        clip.curves.emplace_back(lid, Property::Scale, std::vector<Key>{{0, 0.5f}, {0.5f, 1.5f}});
        clip.curves.emplace_back(lid, Property::X, std::vector<Key>{{0, 0}, {0.5f, 8}});
        clip.curves.emplace_back(box, Property::Alpha, std::vector<Key>{{0, 1}, {0.5f, 0.25f}});
        clip.curves.emplace_back(shown, Property::Active, std::vector<Key>{{0, 0}, {0.25f, 1}});
        shown.SetActive(false);
        animator = &box.AddComponent<Animator>();
        animator->AddClip(std::move(clip));
    }
    ~AnimatorTest() override { Scene::SetCurrent(nullptr); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) scene.Frame(kFrame);
    }
    [[nodiscard]] float Alpha() const { return box.GetComponent<Image>()->color.a; }

    Scene scene;
    GameObject& box = scene.CreateObject("Box");
    GameObject& lid = scene.CreateObject("Lid", &box);
    GameObject& shown = scene.CreateObject("Opened", &box);
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, NothingMovesUntilTheBooleanTurnsTrue) {
    Run(1);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(animator->IsPlaying("open"));
}

// The first key shows at once, the values move with the frames, and the clip ends on its last
// keys and stays there.
TEST_F(AnimatorTest, AdvancesWithTheFramesAndHoldsItsLastKeys) {
    animator->SetBool("play", true);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 0.5f);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(animator->IsPlaying("open"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(lid.rect.anchoredPosition.x, 14);
    EXPECT_FLOAT_EQ(lid.rect.anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(Alpha(), 0.625f);
    EXPECT_TRUE(shown.activeSelf());
    Run(1);
    EXPECT_FALSE(animator->IsPlaying("open"));
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(lid.rect.localScale.y, 1.5f);
    EXPECT_FLOAT_EQ(lid.rect.anchoredPosition.x, 18);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    EXPECT_TRUE(shown.activeSelf());
}

// Once at its end the clip writes nothing more: what the game sets afterwards stays.
TEST_F(AnimatorTest, LeavesItsObjectsAloneAfterItsEnd) {
    animator->SetBool("play", true);
    Run(0.75f);
    lid.rect.SetUniformScale(3);
    Run(0.5f);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 3);
}

TEST_F(AnimatorTest, RunsOnTheScaledTimeAndStandsStillWhenTheGameIsPaused) {
    scene.time().SetTimeScale(0.5f);
    animator->SetBool("play", true);
    Run(0.5f);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    scene.time().SetTimeScale(0);
    Run(1);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    EXPECT_TRUE(animator->IsPlaying("open"));
}

// Turning the boolean off gives back the values the objects had; on again replays from the start.
TEST_F(AnimatorTest, FalseRestoresTheAuthoredValuesAndTrueReplays) {
    animator->SetBool("play", true);
    Run(1);
    animator->SetBool("play", false);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(lid.rect.anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(shown.activeSelf());
    animator->SetBool("play", true);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 0.5f);
    // Setting it true again while it is true does not start it over.
    Run(0.25f);
    animator->SetBool("play", true);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
}

TEST_F(AnimatorTest, ALoopingClipStartsOverAtItsEnd) {
    AnimationClip pulse;
    pulse.name = "pulse";
    pulse.parameter = "pulse";
    pulse.loop = true;
    pulse.curves.emplace_back(shown, Property::Scale, std::vector<Key>{{0, 1}, {0.5f, 2}});
    animator->AddClip(std::move(pulse));
    animator->SetBool("pulse", true);
    Run(0.75f);
    EXPECT_FLOAT_EQ(shown.rect.localScale.x, 1.5f);
    EXPECT_TRUE(animator->IsPlaying("pulse"));
    EXPECT_FALSE(animator->IsPlaying("open"));
}

// A coin under the box that pops when tapped: its trigger clip grows it and fades it out in 0.5 s.
class AnimatorTriggerTest : public AnimatorTest {
protected:
    AnimatorTriggerTest() {
        coin.AddComponent<Image>();
        AnimationClip pop;
        pop.name = "pop";
        pop.parameter = "tap";
        pop.start = AnimationClip::Start::Trigger;
        pop.curves.emplace_back(coin, Property::Scale, std::vector<Key>{{0, 1}, {0.5f, 2}});
        pop.curves.emplace_back(coin, Property::Alpha, std::vector<Key>{{0, 1}, {0.5f, 0}});
        animator->AddClip(std::move(pop));
    }
    [[nodiscard]] float CoinAlpha() const { return coin.GetComponent<Image>()->color.a; }

    GameObject& coin = scene.CreateObject("Coin", &box);
};

// One set plays the clip once: it starts at once, uses the trigger up, and holds its last keys.
TEST_F(AnimatorTriggerTest, PlaysOnceFromItsStartAndUsesTheTriggerUp) {
    animator->SetTrigger("tap");
    EXPECT_FALSE(animator->IsTriggerSet("tap"));
    EXPECT_TRUE(animator->IsPlaying("pop"));
    EXPECT_FALSE(animator->IsPlaying("open")) << "a trigger does not start a boolean's clip";
    Run(0.25f);
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(CoinAlpha(), 0.5f);
    Run(1);
    EXPECT_FALSE(animator->IsPlaying("pop"));
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 2);
    EXPECT_FLOAT_EQ(CoinAlpha(), 0);
    // A trigger that no clip plays waits, and a boolean of the trigger's name plays nothing.
    animator->SetTrigger("play");
    EXPECT_TRUE(animator->IsTriggerSet("play"));
    EXPECT_FALSE(animator->IsPlaying("open"));
    animator->SetBool("tap", true);
    EXPECT_FALSE(animator->IsPlaying("pop"));
}

// Set again while it plays, the trigger starts the clip over rather than waiting for its end;
// the clip runs on the scaled time.
TEST_F(AnimatorTriggerTest, ASecondSetWhilePlayingStartsItOverOnTheScaledTime) {
    scene.time().SetTimeScale(0.5f);
    animator->SetTrigger("tap");
    Run(0.5f);
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1.5f);
    animator->SetTrigger("tap");
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(CoinAlpha(), 1);
    EXPECT_FALSE(animator->IsTriggerSet("tap"));
    Run(0.5f);
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1.5f);
    EXPECT_TRUE(animator->IsPlaying("pop"));
}

// At its end the clip writes nothing more; a reset gives every object its authored values back
// and forgets the booleans and waiting triggers.
TEST_F(AnimatorTriggerTest, LeavesItsObjectsAloneAfterItsEndUntilReset) {
    animator->SetTrigger("tap");
    animator->SetBool("play", true);
    animator->SetTrigger("later");
    Run(0.75f);
    coin.rect.SetUniformScale(3);
    Run(0.5f);
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 3);
    EXPECT_FLOAT_EQ(CoinAlpha(), 0);
    animator->ResetToRest();
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(CoinAlpha(), 1);
    EXPECT_FLOAT_EQ(lid.rect.localScale.x, 1);
    EXPECT_FALSE(animator->GetBool("play"));
    EXPECT_FALSE(animator->IsTriggerSet("later"));
    Run(0.5f);
    EXPECT_FLOAT_EQ(coin.rect.localScale.x, 1);
}

struct SampleCase {
    const char* name;
    Property property;
    float time;
    float value;
};

class AnimationCurveSampleTest : public ::testing::TestWithParam<SampleCase> {};

const SampleCase kSampleCases[] = {
    {"BeforeTheFirstKey", Property::Scale, 0.1f, 2},
    {"OnAKey", Property::Scale, 1, 4},
    {"BetweenKeys", Property::Scale, 1.5f, 3},
    {"AfterTheLastKey", Property::Scale, 5, 2},
    {"ActiveHoldsUntilTheNextKey", Property::Active, 1.9f, 4},
};

// Keys (0.5, 2), (1, 4), (2, 2), given out of order.
TEST_P(AnimationCurveSampleTest, SamplesBetweenAndAroundItsKeys) {
    Scene scene;
    GameObject& object = scene.CreateObject("Object");
    const SampleCase& c = GetParam();
    const AnimationCurve curve(object, c.property, {{1, 4}, {0.5f, 2}, {2, 2}});
    EXPECT_FLOAT_EQ(curve.Sample(c.time), c.value);
    EXPECT_FLOAT_EQ(curve.endTime(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, AnimationCurveSampleTest, ::testing::ValuesIn(kSampleCases),
                         brontavo::test::CaseName{});

}  // namespace
}  // namespace engine
