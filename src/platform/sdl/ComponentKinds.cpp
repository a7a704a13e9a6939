/*
 * Sorts components into kinds, with a hash table from type_info address to kind in front of a
 * chain of dynamic_casts. Of looks the type up, classifies it on a miss and stores the answer;
 * Grow doubles the table before it gets crowded.
 */
#include "platform/sdl/ComponentKinds.h"

#include <cstdint>

#include "engine/Component.h"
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

// Types that match none of the casts are Other, which is stored like the rest, so they too run
// through the chain only once.
ComponentKind Classify(const engine::Component& c) {
    if (dynamic_cast<const engine::Image*>(&c)) return ComponentKind::Image;
    if (dynamic_cast<const engine::Text*>(&c)) return ComponentKind::Text;
    if (dynamic_cast<const engine::Slider*>(&c)) return ComponentKind::Slider;
    if (dynamic_cast<const engine::Shine*>(&c)) return ComponentKind::Shine;
    if (dynamic_cast<const engine::CanvasGroup*>(&c)) return ComponentKind::CanvasGroup;
    if (dynamic_cast<const engine::Mask*>(&c)) return ComponentKind::Mask;
    if (dynamic_cast<const engine::ParticleSystem*>(&c)) return ComponentKind::Particles;
    if (dynamic_cast<const engine::Button*>(&c)) return ComponentKind::Button;
    return ComponentKind::Other;
}

}  // namespace

std::size_t ComponentKinds::Home(const std::type_info* type) const {
    // type_info objects are at least 8 bytes apart; a multiplicative hash spreads the rest.
    const auto bits = reinterpret_cast<std::uintptr_t>(type) >> 3;
    // The mask works as a remainder only while the table's size is a power of two, which starting
    // at 64 and doubling keeps true.
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ULL >> 32) & (slots_.size() - 1);
}

// Another type_info object of the same type (from another shared object) only takes a slot more.
ComponentKind ComponentKinds::Of(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    std::size_t i = Home(type);
    // Linear probing ends at the first free slot; there is always one, because the table is at
    // most half full.
    for (; slots_[i].type; i = (i + 1) & (slots_.size() - 1))
        if (slots_[i].type == type) return slots_[i].kind;
    const ComponentKind kind = Classify(c);
    slots_[i] = {type, kind};
    // With 64 slots the 33rd type makes it 128.
    if (++used_ * 2 > slots_.size()) Grow();
    return kind;
}

void ComponentKinds::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    // Swapped before the loop, since Home must use the new size.
    old.swap(slots_);
    for (const Slot& s : old) {
        if (!s.type) continue;
        std::size_t i = Home(s.type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = s;
    }
}

}  // namespace platform
