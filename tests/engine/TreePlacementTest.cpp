/*
 * Checks that TreePlacement, which tracks position on the way down a tree, gives the same floats
 * as GameObject's own WorldRect and WorldScale. Each of 40 rounds grows a random tree depth first,
 * then walks it from its first object, calling Enter before the comparison and Leave once the
 * children are done. One scene and one random generator serve all the rounds, so a round's values
 * depend on the draws before it.
 */
#include "engine/TreePlacement.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal; it also accepts two NaNs with the same
// bits.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    if (SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << "} instead of {" << b.x << ", " << b.y << ", " << b.width << ", "
                                         << b.height << "}";
}

// Random trees of stretched and fixed anchors, pivots, offsets and scales (negative: flipped),
// six levels deep: every object's world rectangle and scale, walked down the tree, are the bits
// GameObject works out walking up from it.
TEST(TreePlacement, WorldRectanglesAreGameObjectsBitForBit) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1), offset(-400, 400), size(-50, 600);
    const float scales[] = {1, 1, 0.5f, 1.25f, -1, 0.3333f};
    Scene scene(1080, 1920);
    for (int tree = 0; tree < 40; ++tree) {
        std::vector<GameObject*> objects;
        std::function<void(GameObject*, int)> grow = [&](GameObject* parent, int depth) {
            GameObject& o = scene.CreateObject("o", parent);
            const float a = unit(rng), b = unit(rng);
            // Half the objects get 0.5 for both vertical anchors, a fixed height; the others
            // stretch from min(a, b) to 1.
            o.rect.anchorMin = {std::min(a, b), unit(rng) < 0.5f ? 0.5f : std::min(a, b)};
            o.rect.anchorMax = {std::max(a, b), o.rect.anchorMin.y == 0.5f ? 0.5f : 1.0f};
            o.rect.pivot = {unit(rng), unit(rng)};
            o.rect.anchoredPosition = {offset(rng), offset(rng)};
            o.rect.sizeDelta = {size(rng), size(rng)};
            o.rect.localScale = {scales[rng() % 6], scales[rng() % 6]};
            // Parents are stored before their children, so front() is the root the walk starts
            // from.
            objects.push_back(&o);
            if (depth < 6)
                for (int k = 0, n = static_cast<int>(rng() % 3); k < n; ++k) grow(&o, depth + 1);
        };
        grow(nullptr, 0);
        TreePlacement placement;
        placement.Begin(scene.root(), scene.canvas());
        std::size_t checked = 0;
        std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
            placement.Enter(o);
            EXPECT_TRUE(SameRect(placement.WorldRect(), o.WorldRect()));
            EXPECT_TRUE(SameBits(placement.WorldScale().x, o.WorldScale().x));
            EXPECT_TRUE(SameBits(placement.WorldScale().y, o.WorldScale().y));
            ++checked;
            for (const auto& child : o.children()) walk(*child);
            placement.Leave();
        };
        walk(*objects.front());
        // Catches a walk that skipped objects, which the comparisons alone would not notice.
        ASSERT_EQ(checked, objects.size());
    }
}

}  // namespace
}  // namespace engine
