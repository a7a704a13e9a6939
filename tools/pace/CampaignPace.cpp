// How the campaign is paced: for every fight, the cheapest fleet that wins it, found with the
// real fight engine, and what getting there costs in credits (the real upgrade prices) and in
// munition and time. Run: build/release/tools/pace/brontavo_pace [assets dir]
//
// With --fleet KIND:LEVEL,KIND:LEVEL,... (ship numbers) it judges that fleet instead, as the
// greedy balance run fields it (its ships of most damage, one per enemy, in their best order):
// for every fight, whether it wins and by how many levels every enemy could rise (or must drop)
// for it still to win, which says where to set a fight meant to fall to that fleet.
//
// The player is modelled plainly: every fight is won at the first try with as many ships of
// one kind as the fight has enemies, the kind and the level chosen so that the upgrades still
// to be paid are the least (ships keep their levels between fights; a kind is used once a won
// fight has found it, its cards taken as given); the credits come from the fleet's own loops
// (every owned ship sailing, as if each had a dock); munition refills one unit per 600 s.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "fight/FightEnemy.h"
#include "fight/FightRunner.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "scene/GameAssets.h"

namespace {

using Scripts::Data::Fight;
using Scripts::Data::Ship;
using Scripts::Fight::FightEnemy;
using Scripts::Fight::FightRunner;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRefillSeconds = 600;
constexpr int kFightPrice = 2;
constexpr int kStartMunition = 10;

bool Wins(const Fight& fight, Ship& kind, int level) {
    std::vector<FightEnemy> user;
    for (std::size_t i = 0; i < fight.enemies.size(); ++i) user.emplace_back(&kind, level, false, true);
    FightRunner runner(std::move(user), Scripts::Fight::FightEnemies(fight));
    const auto result = runner.Run(kFrame, 60LL * 60 * 60);
    return result.decided && result.userWin;
}

std::optional<int> LevelNeeded(const Fight& fight, Ship& kind) {
    if (!Wins(fight, kind, kind.maxLevel)) return std::nullopt;
    int low = 1, high = kind.maxLevel;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (Wins(fight, kind, mid)) high = mid;
        else low = mid + 1;
    }
    return low;
}

// The real owned ship, for its upgrade price and income at a level.
class Yard {
public:
    explicit Yard(Scripts::Controller::ShipUserController& fleet) : fleet_(fleet) {}
    Scripts::Ship::ShipUser& At(const Ship& kind, int level) {
        if (!probe_) probe_ = fleet_.Create();
        probe_->Load({{"ship", kind.Id()}, {"level", level}, {"buyTime", 1}});
        return *probe_;
    }
    double UpgradeCost(const Ship& kind, int from, int to) {
        double sum = 0;
        for (int l = from; l < to; ++l) sum += At(kind, l).UpgradePrice().ToDouble();
        return sum;
    }
    double Revenue(const Ship& kind, int level) { return At(kind, level).RevenuePerSecond().ToDouble(); }

private:
    Scripts::Controller::ShipUserController& fleet_;
    Scripts::Ship::ShipUser* probe_ = nullptr;
};

struct Owned {
    Ship* kind;
    int level;
};

// Whether the fleet's n ships of most damage beat the fight with every enemy's level moved by
// shift, in some order of the slots (the i-th ship first fights the i-th enemy), as the balance
// run's greedy player arranges them.
bool FleetWins(const Fight& fight, const std::vector<Owned>& fleet, int shift) {
    std::vector<Owned> ships = fleet;
    std::stable_sort(ships.begin(), ships.end(), [](const Owned& a, const Owned& b) {
        return a.kind->DamageForLevel(a.level) > b.kind->DamageForLevel(b.level);
    });
    if (ships.size() < fight.enemies.size()) return false;
    ships.resize(fight.enemies.size());
    std::vector<std::size_t> order(ships.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    do {
        std::vector<FightEnemy> user;
        for (std::size_t i : order) user.emplace_back(ships[i].kind, ships[i].level, false, true);
        std::vector<FightEnemy> enemy;
        for (const auto& e : fight.enemies) enemy.emplace_back(e.ship, std::max(1, e.level + shift), e.boss);
        for (FightEnemy& f : user) f.Calc();
        for (FightEnemy& f : enemy) f.Calc();
        FightRunner runner(std::move(user), std::move(enemy));
        const auto result = runner.Run(kFrame, 60LL * 60 * 60);
        if (result.decided && result.userWin) return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

// Prints, per fight, the largest shift of every enemy level that the fleet still beats.
int JudgeFleet(const std::string& fleetList, Scripts::Data::FightManager& manager) {
    std::vector<Owned> fleet;
    std::stringstream in(fleetList);
    for (std::string item; std::getline(in, item, ',');) {
        const auto colon = item.find(':');
        Ship* kind = nullptr;
        int level = 0;
        try {
            if (colon != std::string::npos) {
                kind = Scripts::Controller::ShipController::Instance()->Find(std::stoi(item.substr(0, colon)));
                level = std::stoi(item.substr(colon + 1));
            }
        } catch (const std::exception&) {
            kind = nullptr;
        }
        if (!kind || level < 1) {
            std::fprintf(stderr, "--fleet: \"%s\" is not KIND:LEVEL with a known ship number and a level of 1 or more\n",
                         item.c_str());
            return 2;
        }
        fleet.push_back({kind, level});
    }
    std::printf("fight  wins  enemy levels may move by\n");
    for (int id = 1; manager.Find(id); ++id) {
        const Fight& fight = *manager.Find(id);
        int low = -400, high = 400;  // low wins (or nothing does), high loses
        if (!FleetWins(fight, fleet, low)) {
            std::printf("%5d  no    the fleet is too small or too weak at any level\n", id);
            continue;
        }
        while (high - low > 1) {
            const int mid = low + (high - low) / 2;
            (FleetWins(fight, fleet, mid) ? low : high) = mid;
        }
        // The engine is not monotone in the levels (the slot order decides much), so the win at the
        // authored levels is a fight of its own, not read off the search.
        std::printf("%5d  %-4s  %+d\n", id, FleetWins(fight, fleet, 0) ? "yes" : "no", low);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    engine::AssetRegistry assets;
    engine::AssetRegistry::Install(&assets);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    std::string fleetSpec, assetDir = BRONTAVO_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fleet" && i + 1 < argc) fleetSpec = argv[++i];
        else assetDir = arg;
    }
    scene::LoadGameAssets(assets, assetDir);
    scene.CreateObject("ShipController").AddComponent<Scripts::Controller::ShipController>();
    auto& registry = scene.CreateObject("ShipUserController").AddComponent<Scripts::Controller::ShipUserController>();
    Yard yard(registry);
    auto* manager = assets.Find<Scripts::Data::FightManager>("FightManager");
    if (!fleetSpec.empty()) {
        const int status = JudgeFleet(fleetSpec, *manager);
        engine::AssetRegistry::Install(nullptr);
        return status;
    }

    std::vector<Owned> fleet{{Scripts::Controller::ShipController::Instance()->Find(1), 1}};
    double credits = 0, seconds = 0;
    std::printf("fight enemies  kind           level  upgrades(credits)  total credits  credit time  fleet income/s\n");
    for (int id = 1; manager->Find(id); ++id) {
        const Fight& fight = *manager->Find(id);
        const std::size_t n = fight.enemies.size();
        struct Choice { Ship* kind = nullptr; int level = 0; double cost = INFINITY; };
        Choice best;
        for (Ship* kind : Scripts::Controller::ShipController::Instance()->All()) {
            if (kind->fightUnlock >= id && kind->Id() != 1) continue;  // not found yet
            const auto level = LevelNeeded(fight, *kind);
            if (!level) continue;
            std::vector<int> levels;
            for (const Owned& o : fleet)
                if (o.kind == kind) levels.push_back(o.level);
            std::sort(levels.rbegin(), levels.rend());
            levels.resize(n, 1);
            double cost = 0;
            for (int l : levels) cost += yard.UpgradeCost(*kind, l, std::max(l, *level));
            if (cost < best.cost) best = {kind, *level, cost};
        }
        if (!best.kind) {
            std::printf("%5d  no kind found so far wins it\n", id);
            continue;
        }
        credits += best.cost;
        // The n best ships of the kind (the missing ones bought), then brought up one level at a
        // time, the lowest first, each upgrade paid from the income the fleet has at that moment.
        std::vector<std::size_t> mine;
        for (std::size_t i = 0; i < fleet.size(); ++i)
            if (fleet[i].kind == best.kind) mine.push_back(i);
        std::sort(mine.begin(), mine.end(), [&](std::size_t a, std::size_t b) { return fleet[a].level > fleet[b].level; });
        mine.resize(std::min(mine.size(), n));
        while (mine.size() < n) {
            fleet.push_back({best.kind, 1});
            mine.push_back(fleet.size() - 1);
        }
        for (;;) {
            Owned* lowest = nullptr;
            for (std::size_t i : mine)
                if (fleet[i].level < best.level && (!lowest || fleet[i].level < lowest->level)) lowest = &fleet[i];
            if (!lowest) break;
            double income = 0;
            for (const Owned& o : fleet) income += yard.Revenue(*o.kind, o.level);
            seconds += yard.UpgradeCost(*lowest->kind, lowest->level, lowest->level + 1) / income;
            ++lowest->level;
        }
        double after = 0;
        for (const Owned& o : fleet) after += yard.Revenue(*o.kind, o.level);
        std::printf("%5d  %7zu  %-13s  %5d  %17.4g  %13.4g  %9.1f h  %14.4g\n", id, n, best.kind->shipName.c_str(),
                    best.level, best.cost, credits, seconds / 3600, after);
        if (id == 10 || id == 30) {
            const int munition = kFightPrice * id;
            const double refillHours = std::max(0, munition - kStartMunition) * double(kRefillSeconds) / 3600;
            std::printf("       -> fights 1..%d: %.4g credits of upgrades, %.1f h of the fleet's income; %d munition "
                        "(%.1f h of refill after the first %d)\n",
                        id, credits, seconds / 3600, munition, refillHours, kStartMunition);
        }
    }
    engine::AssetRegistry::Install(nullptr);
    return 0;
}
