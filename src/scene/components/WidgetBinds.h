#pragma once

namespace engine {
class Button;
class Fields;
}  // namespace engine

namespace scene {

// The layout fields every button has (interactable, state colours, target image); buttons of
// the game's own kinds bind them the same way.
void BindButton(engine::Button& button, const engine::Fields& fields);

}  // namespace scene
