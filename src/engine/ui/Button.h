#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

// A clickable element. Tints its target image per visual state and runs its click actions.
class Button : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color selected{0.96f, 0.96f, 0.96f, 1};
        Color disabled{0.55f, 0.55f, 0.55f, 1};  // opaque: the greyed look reads as off, not as faint
    };

    ColorBlock colors;
    Image* targetGraphic = nullptr;  // defaults to the Image on the same object
    // The back key (Escape, a phone's back) presses it while it is the topmost such button on
    // screen: the close button of an overlay screen.
    bool cancel = false;

    void Awake() override;
    void OnEnable() override;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    [[nodiscard]] State state() const { return state_; }

    // Click actions run in the order they were added.
    void AddListener(std::function<void()> action) { onClick_.push_back(std::move(action)); }
    void RemoveAllListeners() { onClick_.clear(); }
    void InvokeClick();
    // Pointer listeners, for components beside the button that react to holding it.
    void AddPointerDownListener(std::function<void()> action) { onDown_.push_back(std::move(action)); }
    void AddPointerUpListener(std::function<void()> action) { onUp_.push_back(std::move(action)); }
    // A tap on the button while it is disabled (it clicks nothing): the game says why there.
    void AddRefusedListener(std::function<void()> action) { onRefused_.push_back(std::move(action)); }
    void InvokeRefused();
    // A full press as the pointer does it: down, up, click (when still interactable).
    void Click();

    virtual void OnPointerDown();
    virtual void OnPointerUp();
    void OnPointerEnter();
    void OnPointerExit();

    // The tint multiplies the target image's colour when drawn.
    [[nodiscard]] Color CurrentTint() const;

protected:
    // Visual state transition; subclasses add their own look on top. A disabled button is drawn
    // greyed with its labels dimmed (the Gray material), not only tinted: a tint alone leaves a
    // green button green, and the player takes it for one that works.
    virtual void DoStateTransition(State state);

private:
    void Refresh();

    std::vector<std::function<void()>> onClick_;
    std::vector<std::function<void()>> onDown_;
    std::vector<std::function<void()>> onUp_;
    std::vector<std::function<void()>> onRefused_;
    std::map<Graphic*, Material> greyed_;  // what the disabled look replaced, given back when enabled
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    State state_ = State::Normal;
};

}  // namespace engine
