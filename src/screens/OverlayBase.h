#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// How a screen opens and closes. The rows below are the kinds of overlay screens the game has;
// a screen takes the row that names it.
struct OverlayStyle {
    enum class Opening {
        WhenHidden,  // the pop runs only if the screen is still hidden (showing again only refreshes)
        Always,      // the pop runs on every Show
        None,        // no pop, and the screen closes at once without a sound
    };
    Opening opening = Opening::WhenHidden;
    bool openSound = true;
    bool closeSound = true;
    // The shrink and its sound still play, but the screen is gone at once.
    bool hideAtOnce = false;
};

namespace OverlayStyles {
// Ship info, dock screen, sell and move confirmations, premium shop dialogs, fight preview, card
// exchange, money boost, money video, munition video, offline earnings.
inline constexpr OverlayStyle Standard{};
// Fight set-up, the shop's error panel.
inline constexpr OverlayStyle AlwaysPops{OverlayStyle::Opening::Always, true, true, false};
// Dock bought, building bought, fight result: a reward, not a window the player opened.
inline constexpr OverlayStyle QuietOpening{OverlayStyle::Opening::WhenHidden, false, true, false};
// Lootbox opening, ship found, and notices such as the save problem.
inline constexpr OverlayStyle NoAnimation{OverlayStyle::Opening::None, false, false, true};
// Premium shop, settings: they vanish while their closing sound plays.
inline constexpr OverlayStyle HidesAtOnce{OverlayStyle::Opening::WhenHidden, true, true, true};
}  // namespace OverlayStyles

// What every overlay screen shares: the close button, the panel that pops open and shrinks away,
// and the opening and closing with the shared animation. A screen's own Show fills its content
// and then calls Open; its close button calls Close.
class OverlayBase : public engine::Component {
public:
    engine::Button* btnClose = nullptr;
    // The panel the animations scale; the screen's own object when the layout names none.
    engine::GameObject* rectTransform = nullptr;

    // Binds the close button; a screen that overrides Awake calls this first.
    void Awake() override;

    // The closing animation, then the screen is hidden (per the screen's style).
    virtual void Close();
    // What the close button (and Escape, the back key) does: closes, unless a screen has
    // something to ask first.
    virtual void CloseButton() { Close(); }
    // Hidden at once, without animation or sound (the registry's HideAll, a screen that hands over).
    void HideNow();
    // The game was loaded again (every resume reloads the save; an import loads another) while
    // this screen is open: a screen that shows something the load replaced fills itself anew,
    // or closes when what it showed is gone. The registry calls it once the load is complete.
    virtual void OnGameLoaded() {}
    [[nodiscard]] const OverlayStyle& style() const { return style_; }
    // From a Close until the next opening: the screen is on its way out (its animation may
    // still run), so nothing should close it again or fill it anew.
    [[nodiscard]] bool closing() const { return closing_; }

protected:
    explicit OverlayBase(OverlayStyle style) : style_(style) {}
    // Plays the opening (per the style) and makes the screen visible.
    void Open();
    // Runs once a Close has finished and the screen is hidden (not after HideNow).
    virtual void Closed() {}

private:
    [[nodiscard]] engine::GameObject& panel();

    OverlayStyle style_;
    bool closing_ = false;
};

}  // namespace Scripts::Screens::Overlay
