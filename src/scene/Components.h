#pragma once

namespace engine {
class LayoutBuilder;
}

namespace scene {

// Each subsystem tells the layout builder how to create and bind its components
// (one file each under src/scene/components/).
void RegisterWidgetComponents(engine::LayoutBuilder& builder);     // engine widgets
void RegisterCoreComponents(engine::LayoutBuilder& builder);       // clock, listeners
void RegisterFleetComponents(engine::LayoutBuilder& builder);      // amount labels, income rate
void RegisterPortComponents(engine::LayoutBuilder& builder);       // docks, sailing ships, map
void RegisterBonusComponents(engine::LayoutBuilder& builder);      // munition, money boost
void RegisterFightComponents(engine::LayoutBuilder& builder);      // campaign map, fight screens
void RegisterPersistenceComponents(engine::LayoutBuilder& builder);  // save, welcome back
void RegisterScreenComponents(engine::LayoutBuilder& builder);     // menu, overlays, ui widgets
void RegisterCardComponents(engine::LayoutBuilder& builder);       // lootboxes, cards, exchange
void RegisterServiceComponents(engine::LayoutBuilder& builder);    // ads, sound
void RegisterTutorialComponents(engine::LayoutBuilder& builder);   // tutorial counter

inline void RegisterAllComponents(engine::LayoutBuilder& builder) {
    RegisterWidgetComponents(builder);
    RegisterCoreComponents(builder);
    RegisterFleetComponents(builder);
    RegisterPortComponents(builder);
    RegisterBonusComponents(builder);
    RegisterFightComponents(builder);
    RegisterPersistenceComponents(builder);
    RegisterScreenComponents(builder);
    RegisterCardComponents(builder);
    RegisterServiceComponents(builder);
    RegisterTutorialComponents(builder);
}

}  // namespace scene
