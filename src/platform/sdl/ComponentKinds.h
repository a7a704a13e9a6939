#pragma once
#include <typeinfo>
#include <cstddef>
#include <vector>

namespace engine {
class Component;
}

namespace platform {

// What the renderer draws a component as. The kinds are disjoint: each is its own branch of the
// component classes.
enum class ComponentKind { Image, Text, Slider, Shine, CanvasGroup, Mask, Particles, Button, Other };

// The kind of a component by its dynamic type, each type sorted out once by dynamic_cast and then
// found by the address of its type_info: the renderer asks for every component of the tree every
// frame, where a chain of dynamic_casts (with their type-name comparisons) cost more than all the
// rest of the check that nothing changed.
class ComponentKinds {
public:
    [[nodiscard]] ComponentKind Of(const engine::Component& c);

private:
    // Open addressing on the type_info's address, kept under half full.
    struct Slot {
        const std::type_info* type = nullptr;
        ComponentKind kind = ComponentKind::Other;
    };
    [[nodiscard]] std::size_t Home(const std::type_info* type) const;
    void Grow();
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t used_ = 0;
};

}  // namespace platform
