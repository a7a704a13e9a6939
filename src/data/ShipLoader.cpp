#include "data/ShipLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"

// The ship files are read with nlohmann here rather than through engine::Resources: its
// Resources.h declares a second engine::Asset beside the asset base class, and the two cannot
// meet in one file yet.
namespace Scripts::Data {
namespace {

using nlohmann::json;
using Objects::GameEvent;

// One file being read: every error names the file and, where known, the field.
class ShipFile {
public:
    ShipFile(const json& data, std::string file) : data_(data), file_(std::move(file)) {
        if (!data_.is_object()) Fail("", "expected an object at the top level");
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        if (field.empty()) throw std::runtime_error(file_ + ": " + problem);
        throw std::runtime_error(file_ + ": field '" + field + "': " + problem);
    }

    const json& Require(const std::string& field) const {
        auto it = data_.find(field);
        if (it == data_.end()) Fail(field, "missing");
        return *it;
    }

    [[nodiscard]] bool Has(const std::string& field) const {
        auto it = data_.find(field);
        return it != data_.end() && !it->is_null();
    }

    [[nodiscard]] std::int32_t Int(const std::string& field) const {
        const json& v = Require(field);
        if (!v.is_number_integer()) Fail(field, "expected a whole number, found " + v.dump());
        const auto wide = v.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            Fail(field, v.dump() + " does not fit a 32-bit int");
        return static_cast<std::int32_t>(wide);
    }

    [[nodiscard]] std::int32_t Int(const std::string& field, std::int32_t fallback) const {
        return Has(field) ? Int(field) : fallback;
    }

    [[nodiscard]] float Float(const std::string& field) const {
        const json& v = Require(field);
        if (!v.is_number()) Fail(field, "expected a number, found " + v.dump());
        const double wide = v.get<double>();
        if (std::abs(wide) > std::numeric_limits<float>::max()) Fail(field, v.dump() + " does not fit a float");
        return static_cast<float>(wide);
    }

    [[nodiscard]] std::string String(const std::string& field) const {
        const json& v = Require(field);
        if (!v.is_string()) Fail(field, "expected a string, found " + v.dump());
        return v.get<std::string>();
    }

    [[nodiscard]] bool Bool(const std::string& field, bool fallback) const {
        if (!Has(field)) return fallback;
        const json& v = data_.at(field);
        if (!v.is_boolean()) Fail(field, "expected true or false, found " + v.dump());
        return v.get<bool>();
    }

    // An amount: a number, or its save text ("1.5E+3").
    [[nodiscard]] LargeNumber Amount(const std::string& field) const {
        const json& v = Require(field);
        if (v.is_number()) return LargeNumber(v.get<double>());
        if (!v.is_string()) Fail(field, "expected an amount, found " + v.dump());
        try {
            return LargeNumber::Parse(v.get<std::string>());
        } catch (const std::exception& e) {
            Fail(field, e.what());
        }
    }

    [[nodiscard]] Ship::Size Size(const std::string& field) const {
        const std::string text = String(field);
        if (text == "Small") return Ship::Size::Small;
        if (text == "Medium") return Ship::Size::Medium;
        if (text == "Large") return Ship::Size::Large;
        if (text == "XLarge") return Ship::Size::XLarge;
        Fail(field, "expected \"Small\", \"Medium\", \"Large\" or \"XLarge\", found \"" + text + "\"");
    }

    [[nodiscard]] const std::string& File() const { return file_; }

private:
    const json& data_;
    std::string file_;
};

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// The number of a ship file ("Ship_12" -> 12); the files load in that order.
std::int32_t NumberOf(const std::filesystem::path& file) {
    Ship probe;
    probe.SetName(file.stem().string());
    try {
        return probe.Id();
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::vector<std::filesystem::path> ShipFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const auto na = NumberOf(a), nb = NumberOf(b);
        return na != nb ? na < nb : a.filename() < b.filename();
    });
    return files;
}

GameEvent* EventNamed(engine::AssetRegistry& registry, const ShipFile& f, const std::string& field) {
    const std::string name = f.String(field);
    if (name.empty()) f.Fail(field, "an event name must not be empty");
    if (auto* e = registry.Find<GameEvent>(name)) return e;
    return &registry.Add<GameEvent>(name);
}

void ReadStatistics(Ship& ship, const ShipFile& f) {
    ship.shipName = f.String("shipName");
    ship.shipSize = f.Size("shipSize");
    ship.capacity = f.Amount("capacity");
    ship.distance = f.Int("distance", 8000);
    ship.speedInSeconds = f.Float("speedInSeconds");
    if (!(ship.speedInSeconds > 0)) f.Fail("speedInSeconds", "a loop must take some time");
    ship.health = f.Float("health");
    ship.healthUpgrade = f.Float("healthUpgrade");
    ship.damage = f.Float("damage");
    ship.damageUpgrade = f.Float("damageUpgrade");
    ship.reloadInSeconds = f.Float("reloadInSeconds");
    if (!(ship.reloadInSeconds > 0)) f.Fail("reloadInSeconds", "a reload must take some time");
    ship.price = f.Int("price");
    ship.upgradePrice = f.Amount("upgradePrice");
    ship.maxLevel = f.Int("maxLevel");
    if (ship.maxLevel < 1) f.Fail("maxLevel", "must be at least 1");
    ship.fightUnlock = f.Int("fightUnlock");
}

void ReadPictures(Ship& ship, const ShipFile& f) {
    ship.spriteShop = f.String("spriteShop");
    ship.spriteRight = f.String("spriteRight");
    ship.spriteForward = f.String("spriteForward");
    ship.spriteLeft = f.String("spriteLeft");
    ship.spriteBackward = f.String("spriteBackward");
}

void ReadShip(engine::AssetRegistry& registry, Ship& ship, const ShipFile& f) {
    ReadStatistics(ship, f);
    ReadPictures(ship, f);
    ship.upgradeEvent = EventNamed(registry, f, "upgradeEvent");
    ship.buyEvent = EventNamed(registry, f, "buyEvent");
    ship.SetShipCardsCount(f.Int("shipCardsCount", 0));
    ship.SetFound(f.Bool("found", false));
}

// The chain links name other kinds, so they resolve once every kind is in the registry.
void LinkChain(engine::AssetRegistry& registry, Ship& ship, const ShipFile& f) {
    if (!f.Has("nextShip")) return;
    const std::string next = f.String("nextShip");
    ship.nextShip = registry.Find<Ship>(next);
    if (!ship.nextShip) f.Fail("nextShip", "no ship kind named '" + next + "'");
    if (ship.nextShip == &ship) f.Fail("nextShip", "a ship cannot be its own next ship");
}

}  // namespace

void ShipLoader::LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    struct Loaded {
        Ship* ship;
        json data;
        std::string file;
    };
    std::vector<Loaded> loaded;
    for (const auto& path : ShipFiles(assetDir / "Ships")) {
        Loaded entry{nullptr, ReadJson(path), path.string()};
        const std::string name = path.stem().string();
        if (registry.Find<Ship>(name)) throw std::runtime_error(entry.file + ": a ship kind '" + name + "' exists already");
        for (const Ship* other : registry.All<Ship>())
            if (other->Id() == NumberOf(path)) throw std::runtime_error(entry.file + ": Id taken by " + other->name());
        entry.ship = &registry.Add<Ship>(name);
        ReadShip(registry, *entry.ship, ShipFile(entry.data, entry.file));
        loaded.push_back(std::move(entry));
    }
    for (auto& entry : loaded) LinkChain(registry, *entry.ship, ShipFile(entry.data, entry.file));
}

}  // namespace Scripts::Data
