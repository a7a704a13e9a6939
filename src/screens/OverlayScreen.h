#pragma once
#include <vector>

#include "core/Singleton.h"
#include "screens/OverlayBase.h"

namespace Scripts::Screens::Overlay {

class BonusMoney;
class BuildingUnlockedScreen;
class DockScreen;
class DockUnlock;
class ShipInfo;
class FightDone;
class FightPreview;
class FightStart;
class ShipSell;
class ShipToInventory;
class RewardPopupScreen;
class ShopConfirmScreen;
class ShopScreen;
class VideoMoney;
class Settings;
class LootboxOpen;
class ShipExchange;
class ShipFound;
class VideoMunition;
class WelcomeBack;

// The registry of the overlay screens; screens reach each other through its typed fields. Each
// screen joins through Add (the scene does it, one row per screen), which also puts it on the
// list HideAll walks, in the order the screens were added.
class OverlayScreen : public Singleton<OverlayScreen> {
public:
    static constexpr const char* kClassName = "Scripts.Screens.Overlay.OverlayScreen";

    ShipInfo* shipInfo = nullptr;
    BonusMoney* bonusMoney = nullptr;
    FightStart* fightStart = nullptr;
    FightPreview* fightPreview = nullptr;
    FightDone* fightDone = nullptr;
    LootboxOpen* lootboxOpen = nullptr;
    VideoMunition* videoMunition = nullptr;
    ShipSell* shipSell = nullptr;
    ShipExchange* shipExchange = nullptr;
    ShipFound* shipFound = nullptr;
    DockUnlock* dockUnlock = nullptr;
    ShipToInventory* shipToInventory = nullptr;
    Settings* settings = nullptr;
    WelcomeBack* welcomeBack = nullptr;
    DockScreen* dockScreen = nullptr;
    BuildingUnlockedScreen* buildingUnlockedScreen = nullptr;
    ShopScreen* shopScreen = nullptr;
    ShopConfirmScreen* shopConfirmScreen = nullptr;
    RewardPopupScreen* rewardPopupScreen = nullptr;
    VideoMoney* videoMoney = nullptr;

    // Fills the typed field and puts the screen on the list. Called where the screen's type is
    // known, so this registry needs no screen's header.
    template <class T>
    void Add(T* OverlayScreen::*field, T* screen) {
        this->*field = screen;
        if (screen) screens_.push_back({screen, static_cast<void*>(&(this->*field)) == &welcomeBack});
    }

    void Awake() override;

    // Hides every registered screen at once, without animation or sound, except the
    // offline-earnings screen: it is the only one that survives a menu change.
    void HideAll();
    // Tells every open screen that the game was loaded again (OverlayBase::OnGameLoaded).
    void GameLoaded();
    // Every registered screen, in the order they were added.
    [[nodiscard]] std::vector<OverlayBase*> Registered() const;

private:
    struct Entry {
        OverlayBase* screen;
        bool survivesMenuChange;
    };
    std::vector<Entry> screens_;
};

}  // namespace Scripts::Screens::Overlay
