#include "fight/Slot.h"

#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/FightEnemy.h"

namespace Scripts::Fight {
namespace {

void Show(engine::Component* c, bool visible) {
    if (c) c->gameObject().SetActive(visible);
}
void Show(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

}  // namespace

void Slot::Awake() {
    SetPlate(emptySprite);
    Show(slider, false);
    Show(txtBoss, false);
    Show(dead, false);
    Show(hit, false);
    if (particle) particle->Stop();
}

void Slot::SetPlate(const std::string& sprite) {
    if (underground) underground->sprite = sprite;
}

void Slot::SetEnemy(FightEnemy& fightEnemy) {
    // Tested before enemy is assigned, so the effect plays for a ship put into an empty slot but
    // not for a swap.
    if (!enemy && particle) particle->Play();
    enemy = &fightEnemy;
    fightEnemy.slot = this;
    gameObject().SetActive(true);
    if (txtLevel) txtLevel->SetText(TextFormat::Fill("Lv: {0:n0}", fightEnemy.level));
    if (image && fightEnemy.ship) image->sprite = fightEnemy.ship->spriteShop;
    Show(image, true);
    Show(txtLevel, true);
    Show(txtBoss, fightEnemy.boss);
    SetPlate(fightEnemy.isUser ? userSprite : enemySprite);
    Show(dead, false);
    if (slider) slider->SetMaxValue(fightEnemy.health().ToFloat());
    // Set before UpdateSlider, so a ship that arrives damaged or destroyed causes no flash or
    // explosion.
    shownHealth_ = fightEnemy.health();
    shownDead_ = fightEnemy.IsDead();
    UpdateSlider();
}

void Slot::UpdateSlider() {
    if (!enemy) return;
    if (slider) slider->SetValue(enemy->health().ToFloat());
    // Reads the value back from the slider, so SetValue has to come first.
    if (sliderTxt && slider) sliderTxt->SetText(Utils::FormatNumber(static_cast<double>(slider->value())));
    const bool isDead = enemy->IsDead();
    Show(dead, isDead);
    Show(slider, !isDead);
    // The engine refreshes a destroyed target every frame; only a change of health is a shot.
    if (enemy->health() < shownHealth_) ShowHit();
    if (isDead && !shownDead_ && explosion) explosion->Play();
    shownHealth_ = enemy->health();
    shownDead_ = isDead;
}

void Slot::ShowHit() {
    if (!hit) return;
    hit->SetActive(true);
    // Game time: the flash keeps pace with the fight when the game runs faster or slower.
    StopRoutine(hitRoutine_);
    engine::GameObject* flash = hit;
    // With the earlier hide stopped, hits at 0.00 s and 0.10 s keep the flash on until 0.25 s.
    hitRoutine_ = StartRoutine(HIT_SECONDS, [flash] { flash->SetActive(false); });
}

void Slot::Reset() {
    SetPlate(emptySprite);
    enemy = nullptr;
    Show(image, false);
    Show(txtLevel, false);
    // An empty slot shows no health and no boss marker: what a ship taken out left there would
    // stand under the next showing of the slot as if it still held that ship.
    Show(slider, false);
    Show(txtBoss, false);
    gameObject().SetActive(false);
    Show(dead, false);
    Show(hit, false);
    if (particle) particle->Stop();
}

void Slot::StartFight() {
    Show(slider, true);
    Show(txtLevel, false);
    // The bar's full length is the health at this moment, so it starts full.
    if (slider && enemy) slider->SetMaxValue(enemy->health().ToFloat());
    if (enemy) shownHealth_ = enemy->health();
    shownDead_ = false;
    UpdateSlider();
}

}  // namespace Scripts::Fight
