#pragma once

namespace Scripts::Data {
class Fight;
}

namespace Scripts::Fight {

// The lootbox opening as the fight result sees it: it opens a won fight's lootboxes one reward
// at a time and finds the fight's ship at its end. The lootbox screen implements it.
class LootboxOpening {
public:
    virtual void Show(Data::Fight& fight) = 0;

protected:
    ~LootboxOpening() = default;
};

}  // namespace Scripts::Fight
