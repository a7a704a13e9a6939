#pragma once

namespace engine {
class Animator;
class Button;
class Fields;
}  // namespace engine

namespace Scripts::Screens::Overlay {
class OverlayBase;
}

namespace scene {

// The layout fields every button has (interactable, state colours, target image); buttons of
// the game's own kinds bind them the same way.
void BindButton(engine::Button& button, const engine::Fields& fields);
// The fields every overlay screen has: its close button ("btnClose") and its panel
// ("rectTransform").
void BindOverlayBase(Scripts::Screens::Overlay::OverlayBase& screen, const engine::Fields& fields);
// An animator's clips: for each, the boolean that plays it and its curves of object properties.
void BindAnimator(engine::Animator& animator, const engine::Fields& fields);

}  // namespace scene
