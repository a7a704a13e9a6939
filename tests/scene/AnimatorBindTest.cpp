/*
 * Loads animator clips from JSON written to a temporary directory and checks both playback and the
 * errors for badly authored clips. Each test passes a curve, and if needed a parameter, to the
 * fixture's loader, which wraps them in a small two-object layout and builds it into the scene.
 * The playback tests then set the parameter and step frames by hand, so the expected scales follow
 * from the keys and the elapsed time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Layout.h"
#include "engine/ui/Animator.h"
#include "scene/components/WidgetBinds.h"

namespace {

using engine::LayoutError;

// Clips as a layout writes them, read by the scene's own Animator binding.
class AnimatorBindTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        builder.Register<engine::Animator>("Animator", scene::BindAnimator);
        // The process id keeps test processes that run at the same time from overwriting each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("brontavo-animator-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Scene::SetCurrent(nullptr);
    }
    // A "Box" with a child "Lid" and an animator whose one clip has the given curve and is
    // played by the given parameter.
    void Load(const std::string& curve, const std::string& parameter = R"("bool": "play")") {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the builder reads it.
        std::ofstream(dir / "box.json") << R"({"objects": [{"name": "Box", "components": [{"type": "Animator",
            "clips": [{"name": "open", )" + parameter + R"(, "curves": [)" + curve + R"(]}]}],
            "children": [{"name": "Lid"}]}]})";
        builder.LoadFile(dir / "box.json");
    }

    // Declared before the builder, which is constructed with a reference to it, and so destroyed
    // after it.
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    std::filesystem::path dir;
};

TEST_F(AnimatorBindTest, AnAuthoredClipPlaysOnItsTarget) {
    Load(R"({"target": "Lid", "property": "scale", "keys": [[0, 0], [1, 2]]})");
    auto* animator = scene.Find("Box")->GetComponent<engine::Animator>();
    ASSERT_EQ(animator->clips().size(), 1u);
    EXPECT_FLOAT_EQ(animator->clips()[0].length(), 1);
    animator->SetBool("play", true);
    // Two frames of 0.25 make 0.5 seconds, halfway between the keys (0, 0) and (1, 2), so the
    // scale is 1.
    for (int i = 0; i < 2; ++i) scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(scene.Find("Box/Lid")->rect.localScale.x, 1);
}

TEST_F(AnimatorBindTest, ATriggerClipPlaysWhenTheTriggerIsSet) {
    Load(R"({"target": "Lid", "property": "scale", "keys": [[0, 0], [0.5, 2]]})", R"("trigger": "tap")");
    auto* animator = scene.Find("Box")->GetComponent<engine::Animator>();
    // The length comes from the time of the last key, 0.5.
    EXPECT_FLOAT_EQ(animator->firstClipLength(), 0.5f) << "the wait is the clip's, not clipLength";
    // Setting a bool of the same name must not start a clip that waits for a trigger.
    animator->SetBool("tap", true);
    EXPECT_FALSE(animator->IsPlaying("open"));
    animator->SetTrigger("tap");
    // A quarter second is half of this clip's 0.5 seconds, so the scale is again halfway from 0 to
    // 2.
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(scene.Find("Box/Lid")->rect.localScale.x, 1);
}

TEST_F(AnimatorBindTest, AClipNeedsExactlyOneParameter) {
    const std::string curve = R"({"target": "Lid", "property": "scale", "keys": [[0, 1]]})";
    // The cases are no parameter at all, both at once, and a trigger whose value is not a string.
    // The first still supplies a field, because the loader puts a comma after the parameter and
    // the JSON would not parse without one.
    for (const char* parameter : {R"("loop": false)", R"("bool": "play", "trigger": "tap")", R"("trigger": 1)"}) {
        try {
            Load(curve, parameter);
            ADD_FAILURE() << "no error for " << parameter;
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find("clip 0: a clip needs one of 'bool' and 'trigger'"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(AnimatorBindTest, AuthoringMistakesNameTheClipAndCurve) {
    struct Case {
        const char* curve;
        const char* message;
    };
    // Each curve breaks one rule and leaves the rest valid, so the message can only come from that
    // rule. Clips and curves are counted from 0 in the messages.
    const Case cases[] = {
        {R"({"target": "Lid", "property": "spin", "keys": [[0, 1]]})",
         "field 'clips': clip 0, curve 0: property 'spin' is not one of scale|x|y|alpha|active"},
        {R"({"target": "Cover", "property": "scale", "keys": [[0, 1]]})",
         "field 'clips': clip 0, curve 0: no object 'Cover' under 'Box'"},
        {R"({"target": "Lid", "property": "scale", "keys": [[0, 1, 2]]})",
         "field 'clips': clip 0, curve 0: key [0,1,2] is not a [time, value] pair"},
        {R"({"target": "Lid", "property": "scale", "keys": [[-1, 1]]})",
         "field 'clips': clip 0, curve 0: key [-1,1] has a negative time"},
        {R"({"target": "Lid", "property": "scale"})",
         "field 'clips': clip 0, curve 0: 'keys' must be a list of [time, value] pairs"},
    };
    for (const auto& c : cases) {
        try {
            Load(c.curve);
            ADD_FAILURE() << "no error for " << c.curve;
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The location is checked apart from the message: the file, the object and the
            // component type must be named as well.
            EXPECT_NE(std::string(e.what()).find("box.json: Box (Animator)"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
