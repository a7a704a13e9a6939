#include "platform/sdl/ComponentKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

// The game's own components: scripts, and one drawn as the image it derives from.
template <int N>
struct Script : engine::Component {};
struct BadgeImage : engine::Image {};

template <int... N>
void AddScripts(std::vector<std::pair<std::unique_ptr<engine::Component>, ComponentKind>>& all,
                std::integer_sequence<int, N...>) {
    (all.emplace_back(std::make_unique<Script<N>>(), ComponentKind::Other), ...);
}

// Seventy types, more than the first table holds, each asked three times in a shuffled order:
// the answer is the type's own every time, before and after the table grows.
TEST(ComponentKinds, EveryTypeGetsItsKindFirstTimeAndLater) {
    std::vector<std::pair<std::unique_ptr<engine::Component>, ComponentKind>> all;
    all.emplace_back(std::make_unique<engine::Image>(), ComponentKind::Image);
    all.emplace_back(std::make_unique<BadgeImage>(), ComponentKind::Image);
    all.emplace_back(std::make_unique<engine::Text>(), ComponentKind::Text);
    all.emplace_back(std::make_unique<engine::Slider>(), ComponentKind::Slider);
    all.emplace_back(std::make_unique<engine::Shine>(), ComponentKind::Shine);
    all.emplace_back(std::make_unique<engine::CanvasGroup>(), ComponentKind::CanvasGroup);
    all.emplace_back(std::make_unique<engine::Mask>(), ComponentKind::Mask);
    all.emplace_back(std::make_unique<engine::ParticleSystem>(), ComponentKind::Particles);
    all.emplace_back(std::make_unique<engine::Button>(), ComponentKind::Button);
    AddScripts(all, std::make_integer_sequence<int, 61>{});
    ComponentKinds kinds;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& [component, kind] = all[(i * 37 + static_cast<std::size_t>(round) * 11) % all.size()];
            EXPECT_EQ(kinds.Of(*component), kind) << "type " << typeid(*component).name() << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace platform
