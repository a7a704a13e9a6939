#pragma once
#include <vector>

#include "core/Singleton.h"

namespace engine {
class GameObject;
}
namespace Scripts::Fight {
class FightMap;
}

namespace Scripts::Ui {

class MenuItem;

// The bottom menu: which item is current, and whether the fight map is the base view.
class Menu : public Singleton<Menu> {
public:
    static constexpr const char* kClassName = "Scripts.Ui.Menu";

    enum class Item { Shop = 0, Dock = 1, Booster = 2, Map = 3, Fight = 4 };

    Fight::FightMap* fightMap = nullptr;
    engine::GameObject* topBar = nullptr;
    std::vector<MenuItem*> items;
    bool fightActive = false;

    void Awake() override;

    // Marks `item` current on every menu button.
    void Activate(Item item);
    // Back to the base view (fight map or start map) after a screen opened from the menu closes.
    void Close();

    void ShowTopBar(bool visible);
};

}  // namespace Scripts::Ui
