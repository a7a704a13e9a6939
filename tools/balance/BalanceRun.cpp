// Time to each dock ("reached"; "saving": since the purchase before it) for an active player who upgrades
// greedily, over the game's own ship, upgrade and dock data (the real scene is built from assets/, nothing is
// copied here).
//
// The player taps every resting ship at once, so each docked ship earns its RevenuePerSecond
// without pause. Before every purchase the player asks one question: does the upgrade with the
// shortest payback (price over the income it adds) bring the next dock closer than saving for the
// dock straight away? If so it is bought as soon as it is affordable, else the dock is.
// Ships: the starter ship in dock 1, its second copy (the tutorial's shop purchase, after the
// Dock building) in dock 2; dock 3 waits for the first fights, which open with the Fight
// building once dock 4 is bought; from then on every dock gets the next unused kind of its size
// as the fights' lootboxes would give it. The Booster and Shop buildings are left out (the boost
// would only shorten the times).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "core/LargeNumber.h"
#include "data/Building.h"
#include "data/Ship.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"

namespace {

using Scripts::Data::Ship;
using Scripts::Ship::ShipUser;
using Size = Ship::Size;

double D(const LargeNumber& n) {
    return n.ToDouble();
}

double BuildingPrice(engine::AssetRegistry& assets, Scripts::Data::Building::Type type) {
    for (auto* b : assets.All<Scripts::Data::Building>())
        if (b->type == type) return D(b->price);
    return 0;
}

// Income the next level adds to a ship.
double Gain(const ShipUser& s) {
    const Ship& k = *s.getShip();
    const int next = s.level() + 1;
    return D(k.CapacityForLevel(next)) / k.SpeedInSecondsForLevel(next) - D(s.RevenuePerSecond());
}

struct Harbour {
    std::vector<ShipUser*> docked;
    std::vector<Ship*> used;
    double credits = 0, t = 0;

    [[nodiscard]] double Rate() const {
        double r = 0;
        for (const ShipUser* s : docked) r += D(s->RevenuePerSecond());
        return r;
    }
    void Wait(double seconds) {
        credits += Rate() * seconds;
        t += seconds;
    }
    // Time until `price` is affordable at the current rate.
    [[nodiscard]] double Until(double price) const {
        return credits >= price ? 0 : (price - credits) / Rate();
    }
    [[nodiscard]] ShipUser* BestUpgrade() const {
        ShipUser* best = nullptr;
        for (ShipUser* s : docked)
            if (s->CanUpgrade() &&
                (!best || D(s->UpgradePrice()) / Gain(*s) < D(best->UpgradePrice()) / Gain(*best)))
                best = s;
        return best;
    }
    Ship* NextKind(const std::vector<Ship*>& kinds, Size size) {
        for (Ship* k : kinds)
            if (k->shipSize == size && std::find(used.begin(), used.end(), k) == used.end()) {
                used.push_back(k);
                return k;
            }
        return nullptr;
    }
    void Place(Ship* kind) {
        if (!kind) return;
        ShipUser* s = Scripts::Controller::ShipUserController::Instance()->Create();
        s->SetShip(kind);
        docked.push_back(s);
    }
    // Upgrades while that reaches `price` sooner, then waits for it and pays.
    int SaveFor(double price) {
        int upgrades = 0;
        for (ShipUser* up = BestUpgrade(); up; up = BestUpgrade()) {
            const double u = D(up->UpgradePrice());
            const double w1 = Until(u);
            const double after = credits + Rate() * w1 - u;
            const double w2 = after >= price ? 0 : (price - after) / (Rate() + Gain(*up));
            if (w1 + w2 >= Until(price)) break;
            Wait(w1);
            credits -= u;
            up->Upgrade();
            ++upgrades;
        }
        Wait(Until(price));
        credits -= price;
        return upgrades;
    }
};

std::string Clock(double s) {
    char buf[32];
    if (s < 3600)
        std::snprintf(buf, sizeof buf, "%2d:%02d", static_cast<int>(s) / 60, static_cast<int>(s) % 60);
    else
        std::snprintf(buf, sizeof buf, "%dh%02d", static_cast<int>(s) / 3600,
                      static_cast<int>(s) % 3600 / 60);
    return buf;
}

void PrintPaybacks(const std::vector<Ship*>& kinds) {
    std::printf("\nUpgrade payback (price / income the level adds), minutes (h: hours):\n%-8s", "level");
    const int levels[] = {1, 5, 10, 20, 30, 50, 100, 150, 200};
    for (int l : levels) std::printf("%7d", l);
    std::printf("\n");
    for (Ship* k : kinds) {
        ShipUser* s = Scripts::Controller::ShipUserController::Instance()->Create();
        s->SetShip(k);
        std::printf("Ship_%-3d", k->Id());
        for (int l : levels) {
            while (s->level() < l && s->CanUpgrade()) s->Upgrade();
            if (s->level() != l || !s->CanUpgrade()) {
                std::printf("%7s", "-");
                continue;
            }
            const double minutes = D(s->UpgradePrice()) / Gain(*s) / 60;
            if (minutes < 600)
                std::printf("%7.1f", minutes);
            else if (minutes < 60 * 24 * 999)
                std::printf("%6.0fh", minutes / 60);
            else
                std::printf("%7s", ">999d");
        }
        std::printf("\n");
        s->Sell();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : BRONTAVO_ASSET_DIR;
    const auto save = std::filesystem::temp_directory_path() / "brontavo-balance";
    std::filesystem::create_directories(save);
    scene::Game game({assets, save});
    auto& docks = Scripts::Controller::PortController::Instance()->ports;
    std::vector<Ship*> kinds = Scripts::Controller::ShipController::Instance()->All();
    std::sort(kinds.begin(), kinds.end(), [](Ship* a, Ship* b) { return a->Id() < b->Id(); });

    Harbour h;
    Ship* starter = kinds.front();
    h.used.push_back(starter);
    h.Place(starter);
    std::printf(
        "Bought on the way (not in the dock times' own row): the Dock building (%.0f) after dock 2,\n"
        "the Fight building (%.0f) after dock 4. Income and levels: after those.\n",
        BuildingPrice(game.assets(), Scripts::Data::Building::Type::Dock),
        BuildingPrice(game.assets(), Scripts::Data::Building::Type::Fight));
    std::printf("%-5s %-7s %12s %9s %9s %10s  %s\n", "dock", "size", "price", "reached", "saving", "income/s",
                "levels of the docked ships");
    for (std::size_t i = 1; i < docks.size(); ++i) {
        const double before = h.t;
        int upgrades = h.SaveFor(docks[i]->price);
        const double reached = h.t;
        const int id = docks[i]->Id();
        if (id == 2) {
            upgrades += h.SaveFor(BuildingPrice(game.assets(), Scripts::Data::Building::Type::Dock));
            h.Place(starter);
        }
        if (id == 4) {
            upgrades += h.SaveFor(BuildingPrice(game.assets(), Scripts::Data::Building::Type::Fight));
            h.Place(h.NextKind(kinds, Size::Small));  // the fights fill dock 3
        }
        if (id >= 4) h.Place(h.NextKind(kinds, docks[i]->shipSize));
        std::printf("%-5d %-7s %12.0f %9s %9s %10.1f  ", id, Ship::SizeText(docks[i]->shipSize).c_str(),
                    docks[i]->price, Clock(reached).c_str(), Clock(reached - before).c_str(), h.Rate());
        for (ShipUser* s : h.docked) std::printf("%d ", s->level());
        std::printf("(%d upgrades)\n", upgrades);
    }
    PrintPaybacks(kinds);
    return 0;
}
