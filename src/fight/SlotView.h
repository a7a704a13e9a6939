#pragma once

namespace Scripts::Fight {

// What the fight engine asks of the slot that shows a combatant. The fight setup screen's slots
// implement it; a fight run without a screen (tools, tests) has no slots.
class SlotView {
public:
    virtual ~SlotView() = default;
    // Switches the slot to its fighting look (health bar instead of the level).
    virtual void StartFight() = 0;
    // Shows the combatant's current health and whether it is destroyed.
    virtual void UpdateSlider() = 0;
};

}  // namespace Scripts::Fight
