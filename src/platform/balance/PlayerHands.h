#pragma once
#include <cstdint>
#include <vector>

#include "core/LargeNumber.h"
#include "data/Ship.h"
#include "platform/balance/FightHands.h"

namespace engine {
class Button;
class PointerRouter;
class Component;
class GameObject;
}  // namespace engine

namespace Scripts::Bonus {
class MoneyDrop;
class MoneyVideo;
class MunitionVideo;
}  // namespace Scripts::Bonus
namespace Scripts::Port {
class PortMap;
}
namespace Scripts::Screens {
class MapBuilding;
}
namespace Scripts::Screens::Overlay {
class OverlayBase;
}
namespace Scripts::Ship {
class ShipUser;
}

namespace platform {

class Simulation;

// What a strategy's player can do, each action one small function that presses the button a
// player would press: the button's own click (Button::Click, which runs only while the button is
// shown and interactable, the game's own guard for most actions), and the back key through the
// pointer router to close screens. Nothing here changes the game's state by itself; every effect
// is the click's.
//
// Why the button and not a tap at its place on the canvas: a finger must first scroll the map to
// the dock and wait for screens to grow in; that costs frames and tells nothing about pacing.
// The guard a tap would meet (hidden, disabled) is the same.
class PlayerHands {
public:
    explicit PlayerHands(Simulation& simulation) : fights(simulation), simulation_(simulation) {}

    // Sends every resting docked ship on its loop (below level 20 a ship waits for a tap).
    void TapRestingShips();
    // The next dock's purchase button, when it can be pressed.
    bool BuyDock();
    // Every map building's buy button that can be pressed.
    bool BuyBuildings();
    // For every bought dock without a ship: its Add Ship button opens the shop of its size, and the
    // newest kind whose cards pay for it is bought (the shop docks it there).
    bool BuyShipsForEmptyDocks();
    // Opens the ship's info from its dock and presses the upgrade button there once.
    bool Upgrade(Scripts::Ship::ShipUser& ship);
    // Opens the money boost screen from the menu and presses its video button.
    bool WatchBoostVideo();
    // An open lootbox: "Continue" through its rewards (paid when the chest was won); a found
    // ship's announcement is closed by CloseScreens. True while one is open.
    bool OpenLootbox();
    // For a kind with ten cards or more whose exchange is offered, and no empty dock of its size
    // waiting for them: the menu's Dock item opens the shop, the size's tab its kinds, the kind's
    // exchange button the exchange screen, and its button trades the most cards it allows.
    bool ExchangeCards();
    // Taps the munition video's offer while it shows (the bubble over the Fight building, the
    // campaign map's tab); its reward screen is closed by CloseScreens.
    bool WatchMunitionVideo();
    [[nodiscard]] bool MunitionVideoRewardOpen() const;
    // Taps the money drop on the map while it shows.
    bool CollectMoneyDrop();
    // Taps the money video's offer while it shows; its reward screen is closed by CloseScreens.
    bool WatchMoneyVideo();
    [[nodiscard]] bool MoneyVideoRewardOpen() const;
    // The welcome-back screen: its video (doubling the payment) when `video`, else a tap to close.
    bool CollectWelcomeBack(bool video);
    // Play the current fight, step by step (FightHands).
    FightHands fights;

    // Presses the back key until no screen is open (the announcements after a purchase). A
    // closed screen shrinks away over some frames and covers the map until it is gone, so this
    // says whether none is shown any more; the caller waits, and asks again.
    bool CloseScreens();
    [[nodiscard]] bool ScreenShown() const;
    [[nodiscard]] bool CancelShown() const;

    // What the player sees.
    // A video on screen, or one just ended whose reward has not shown yet: the reward comes a
    // frame after the player closes, and an offer still shown in between is not tapped again
    // (that would start the video's own seconds over), so the hands wait for the reward screen,
    // kRewardWait at most (a video's reward without a screen of its own).
    [[nodiscard]] bool VideoPlaying() const;
    static constexpr int kRewardWaitFrames = 30;  // 0.5 s
    [[nodiscard]] bool WelcomeBackOpen() const;
    // The next dock for sale, if any.
    [[nodiscard]] Scripts::Port::PortMap* DockForSale() const;
    // The buildings the player can buy now or later (shown for sale), with their prices.
    [[nodiscard]] std::vector<Scripts::Screens::MapBuilding*> BuildingsForSale() const;
    [[nodiscard]] std::vector<Scripts::Ship::ShipUser*> DockedShips() const;
    // Whether the shop of that size has a ship whose cards pay for it (its buy button is lit).
    [[nodiscard]] bool ShipForSale(Scripts::Data::Ship::Size size) const;
    // The wallet as the top bar shows it.
    [[nodiscard]] LargeNumber Credits() const;

    // A press of the button, when a finger could tap it (else nothing, and false): it is shown
    // and interactable, and no other screen covers it nor a group turns its input off, as the
    // router's hit test finds. A button merely scrolled out of its view (clipped by the view's
    // mask, or off screen) counts as reachable when the view itself is: a finger would scroll
    // to it first.
    static bool Press(const engine::PointerRouter& router, engine::Button* button);
    bool Press(engine::Button* button) const;
    [[nodiscard]] static bool Shown(const engine::Component* component);

private:
    [[nodiscard]] engine::GameObject* Find(const char* path) const;
    [[nodiscard]] Scripts::Data::Ship* KindToExchange() const;

    Simulation& simulation_;
    mutable std::vector<Scripts::Screens::MapBuilding*> buildings_;
    mutable int buildingsLaunch_ = 0;  // the launch buildings_ was found in
    mutable std::vector<Scripts::Screens::Overlay::OverlayBase*> screens_;
    mutable int screensLaunch_ = 0;
    mutable std::vector<engine::Button*> cancels_;  // the scene's close buttons the back key presses
    mutable int cancelsLaunch_ = 0;
    template <class T>
    T* Cached(T*& found, int& launch) const;
    Scripts::Bonus::MoneyDrop* moneyDrop_ = nullptr;
    int moneyDropLaunch_ = 0;
    Scripts::Bonus::MoneyVideo* moneyVideo_ = nullptr;
    int moneyVideoLaunch_ = 0;
    Scripts::Bonus::MunitionVideo* munitionVideo_ = nullptr;
    int munitionVideoLaunch_ = 0;
    mutable std::int64_t videoSeenFrame_ = -kRewardWaitFrames - 1;  // the last frame a video showed
};

}  // namespace platform
