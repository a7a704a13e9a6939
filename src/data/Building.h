#pragma once
#include <map>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Asset.h"

namespace Scripts::Data {

// One building of the start map as authored (type, price, picture, name), with the two flags
// the player's progress changes: whether it may be bought now, and whether it has been.
class Building : public engine::Asset {
public:
    enum class Type { Dock = 0, Fight = 1, Booster = 2, Shop = 3, Captains = 4, Artifacts = 5 };
    using SaveMap = std::map<std::string, bool>;

    Type type = Type::Dock;
    LargeNumber price;
    // Sprite name under assets/sprites, shown by the building-bought screen.
    std::string image;
    std::string buildingName;
    bool canBuy = false;
    bool bought = false;

    [[nodiscard]] bool owned() const { return bought; }
    void SetOwned(bool value) { bought = value; }

    [[nodiscard]] SaveMap Save() const;
    // A key the map lacks keeps the value it has (the authored one in a save from before).
    void Load(const SaveMap& data);
};

}  // namespace Scripts::Data
