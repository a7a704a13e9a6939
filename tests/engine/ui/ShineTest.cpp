#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Shine.h"

namespace engine {
namespace {

// The band is shown in steps of 1/30 s: at 60 frames a second every other frame shows it
// moved (and any new brightness), the frames between show it where it was.
TEST(ShineTest, ShowsTheBandInStepsOfAThirtiethOfASecond) {
    Scene scene;
    Scene::SetCurrent(&scene);
    auto& shine = scene.CreateObject("Shine").AddComponent<Shine>();
    shine.factor = 0.4f;
    int moves = 0, frames = 0;
    float last = -1;
    for (int i = 0; i < 120; ++i) {
        shine.factor = 0.3f + 0.001f * static_cast<float>(i);
        scene.Frame(1 / 60.f);
        ++frames;
        if (shine.phase() != last) {
            ++moves;
            // What shows is the brightness of the step's own frame, not a later one.
            EXPECT_FLOAT_EQ(shine.shownFactor(), shine.factor) << "frame " << i;
        }
        last = shine.phase();
    }
    EXPECT_EQ(moves, 60) << "of " << frames << " frames";
    // At the sweep's own speed (a period of 2 s): the last step, frame 119, shows 119/120 of it.
    EXPECT_NEAR(shine.phase(), 119.0f / 120, 1e-4f);
    Scene::SetCurrent(nullptr);
}

TEST(ShineTest, TheFirstFrameShowsTheBandAndItsBrightness) {
    Scene scene;
    Scene::SetCurrent(&scene);
    auto& shine = scene.CreateObject("Shine").AddComponent<Shine>();
    shine.factor = 0.5f;
    EXPECT_FLOAT_EQ(shine.shownFactor(), 0.5f) << "before any frame";
    scene.Frame(1 / 60.f);
    EXPECT_GT(shine.phase(), 0.0f);
    EXPECT_FLOAT_EQ(shine.shownFactor(), 0.5f);
    Scene::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
