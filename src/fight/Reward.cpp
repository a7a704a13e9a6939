/*
 * Shows one reward as a name and a picture. Awake hides all pictures, and one of the two setters
 * then reveals the fitting one, so Awake must come first or it would hide the choice again.
 */
#include "fight/Reward.h"

#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Scripts::Fight {
namespace {
void Show(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}
}  // namespace

void Reward::Awake() {
    for (engine::GameObject* image : {imageBoxSmall, imageBoxMedium, imageBoxLage, imageShip}) Show(image, false);
}

void Reward::SetLootbox(const Data::Lootbox& lootbox) {
    if (boxName) boxName->SetText(lootbox.Description());
    using Size = Data::Lootbox::Size;
    Show(imageBoxSmall, lootbox.size == Size::Small);
    Show(imageBoxMedium, lootbox.size == Size::Medium);
    Show(imageBoxLage, lootbox.size == Size::Large);
}

void Reward::SetShip(const Data::Ship& fightShip) {
    if (boxName) boxName->SetText(fightShip.shipName);
    // The box pictures are not touched here; the entry counts on them still being hidden from
    // Awake.
    Show(imageShip, true);
}

}  // namespace Scripts::Fight
