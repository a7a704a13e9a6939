/*
 * Registers the game controller, tying it to the tick event it requires and, if the layout names
 * one, to the object that loads the game.
 */
#include "core/GameController.h"
#include "core/GameEvent.h"
#include "engine/Layout.h"
#include "scene/Components.h"

namespace scene {

void RegisterCoreComponents(engine::LayoutBuilder& builder) {
    using Scripts::Controller::GameController;
    using Scripts::Controller::GameLoader;
    builder.Register<GameController>("GameController", [](GameController& c, const engine::Fields& f) {
        c.gameTick = &f.Asset<Scripts::Objects::GameEvent>("gameTick");
        if (engine::GameObject* o = f.OptionalObject("saveController")) {
            // The field names an object, not a component, so its components are searched for a
            // GameLoader; with several, the last one wins.
            for (const auto& component : o->components())
                if (auto* loader = dynamic_cast<GameLoader*>(component.get())) c.saveController = loader;
            if (!c.saveController) throw f.Fail("saveController", "object '" + o->path() + "' cannot load the game");
        }
    });
}

}  // namespace scene
