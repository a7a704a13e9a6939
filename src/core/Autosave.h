#pragma once

namespace Scripts::Controller {

// The one call every purchase makes once it has taken effect, so what the player has just paid
// for is on disk at once and not only at the next 30-second autosave:
//
//     Autosave::AfterPurchase();
//
// Callers today: a dock (PortMap::Purchase), a map building (MapBuilding::Buy), a ship upgrade
// (ShipInfo::Upgrade; a held upgrade button calls it once, when released, not once per level it
// bought), a ship from the shop (ShipShop::Buy), a ship sold (ShipSell::Sell) or taken out of its
// dock (ShipToInventory::Yes), a premium package (PaymentController) and the shop's munition and
// credit packs (ShopItem).
//
// The save controller sits above every game folder, so it registers itself here as the Saver;
// it applies the same guards as its other saves (never before the load has run, never while a
// rewarded video plays). Without a Saver (a unit test of a lower folder) the call does nothing.
class Autosave {
public:
    class Saver {
    public:
        virtual ~Saver() = default;
        // True when the game is on disk now.
        virtual bool SaveAfterPurchase() = 0;
    };

    // True when the save reached the disk (a payment is finished with the store only then).
    static bool AfterPurchase();
    static void Install(Saver* saver);
    // Forgets `saver` if it is the one installed (a scene going away).
    static void Uninstall(const Saver* saver);
};

}  // namespace Scripts::Controller
