#pragma once
#include <cstdint>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Component.h"
#include "fight/SlotView.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Scripts::Fight {

class FightEnemy;

// One place of a fleet row on the fight setup screen: before the fight it shows the ship and its
// level, during the fight its health bar. Every shot that lands flashes the slot and a destroyed
// ship blows up, so a player can follow the fight.
class Slot : public engine::Component, public SlotView {
public:
    std::int32_t id = 1;  // place in its row, from 1
    engine::Text* txtLevel = nullptr;
    engine::Text* txtBoss = nullptr;
    engine::Image* image = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* sliderTxt = nullptr;
    engine::ParticleSystem* particle = nullptr;  // a ship put into an empty slot
    engine::Image* underground = nullptr;
    std::string enemySprite, userSprite, emptySprite;
    engine::GameObject* dead = nullptr;
    // Watching the fight: a flash for each shot that lands, an explosion for the kill.
    engine::GameObject* hit = nullptr;
    engine::ParticleSystem* explosion = nullptr;
    FightEnemy* enemy = nullptr;

    static constexpr float HIT_SECONDS = 0.15f;

    void Awake() override;

    [[nodiscard]] bool HasEnemy() const { return enemy != nullptr; }
    [[nodiscard]] FightEnemy* GetEnemy() const { return enemy; }
    void SetEnemy(FightEnemy& fightEnemy);
    void Reset();
    void StartFight() override;
    void UpdateSlider() override;

private:
    void ShowHit();
    void SetPlate(const std::string& sprite);

    LargeNumber shownHealth_;
    bool shownDead_ = false;
    std::uint64_t hitRoutine_ = 0;
};

}  // namespace Scripts::Fight
