/*
 * Connects the fight components, from slots, enemies and rewards up to the map and the three fight
 * screens, to the objects and assets named in the layout. RegisterFightComponents gives the
 * builder a binder for each type; the binder then stores pointers, sprite names and card templates
 * in the component. FightStart and FightPreview take their close button and root object from the
 * shared BindOverlayBase, whereas FightDone binds its root itself. Besides looking fields up, the
 * binders check two layout rules: slot ids start at 1, and the ship pictures of a map point share
 * a parent.
 */
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "data/FightManager.h"
#include "engine/Layout.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/Enemy.h"
#include "fight/FightMap.h"
#include "fight/MapPoint.h"
#include "fight/Reward.h"
#include "fight/Slot.h"
#include "fleet/OriginalText.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"
#include "screens/FightDone.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;
using Scripts::Data::FightManager;
namespace Fight = Scripts::Fight;
namespace Overlay = Scripts::Screens::Overlay;

// Puts the template on the heap and passes ownership to the caller. Each call makes a separate
// object, so FightPreview and FightDone hold their own enemy and reward templates even though the
// field names match.
std::unique_ptr<engine::Template> TemplateOf(const engine::Fields& f, const std::string& field) {
    return std::make_unique<engine::Template>(f.TemplateRef(field));
}

void BindSlot(Fight::Slot& c, const engine::Fields& f) {
    // No fallback is given for the id, unlike the optional numbers in other binders: a slot has no
    // sensible default position.
    c.id = f.Int("id");
    // Ids 1, 2 and 3 pass, while 0 and -1 throw. Code that turns an id into a list index has to
    // subtract 1.
    if (c.id < 1) throw f.Fail("id", "slots count from 1, not " + std::to_string(c.id));
    c.txtLevel = &f.Component<Text>("txtLevel");
    c.txtBoss = &f.Component<Text>("txtBoss");
    c.image = &f.Component<Image>("image");
    c.slider = &f.Component<engine::Slider>("slider");
    c.sliderTxt = &f.Component<Text>("sliderTxt");
    c.particle = f.OptionalComponent<engine::ParticleSystem>("particle");
    c.underground = &f.Component<Image>("underground");
    // The three sprites are kept as names, not as image pointers, so one Image can be switched
    // between enemy, user and empty looks.
    c.enemySprite = f.String("enemySprite");
    c.userSprite = f.String("userSprite");
    c.emptySprite = f.String("emptySprite");
    // The dead marker is needed, while the hit marker and both particle systems are extras that
    // may be null.
    c.dead = &f.Object("dead");
    c.hit = f.OptionalObject("hit");
    c.explosion = f.OptionalComponent<engine::ParticleSystem>("explosion");
}

// The four texts, the picture and the defeated marker have to be in the layout; imageActive and
// tutorialArrow may be null, so code using them has to test first.
void BindEnemy(Fight::Enemy& c, const engine::Fields& f) {
    c.txtLevel = &f.Component<Text>("txtLevel");
    c.txtHealth = &f.Component<Text>("txtHealth");
    c.txtSpeed = &f.Component<Text>("txtSpeed");
    c.txtBoss = &f.Component<Text>("txtBoss");
    c.image = &f.Component<Image>("image");
    c.imageActive = f.OptionalObject("imageActive");
    c.imageDefeated = &f.Object("imageDefeated");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
}

void BindReward(Fight::Reward& c, const engine::Fields& f) {
    c.boxName = &f.Component<Text>("boxName");
    // All three box pictures and the ship picture are bound for every reward, whichever one it
    // ends up showing. The key for the third is spelled "imageBoxLage" in the layout as well as in
    // the member.
    c.imageBoxSmall = &f.Object("imageBoxSmall");
    c.imageBoxMedium = &f.Object("imageBoxMedium");
    c.imageBoxLage = &f.Object("imageBoxLage");
    c.imageShip = &f.Object("imageShip");
}

void BindMapPoint(Fight::MapPoint& c, const engine::Fields& f) {
    c.animator = f.OptionalComponent<engine::Animator>("animator");
    c.txtLevel = &f.Component<Text>("txtLevel");
    c.image = &f.Component<Image>("image");
    c.sprite = f.String("sprite");
    c.spriteSelected = f.String("spriteSelected");
    c.imageQuestion = f.String("imageQuestion");
    c.imageChecked = &f.Object("imageChecked");
    c.fightManager = &f.Asset<FightManager>("fightManager");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
    c.ships = f.Components<Image>("ships");
    // The first ship's parent is the reference for the rest. With no ships the group stays null
    // and the loop below does not run, so an empty list is accepted.
    GameObject* group = c.ships.empty() ? nullptr : c.ships.front()->gameObject().parent();
    // With parents A, A and B the third ship throws. A shared parent lets the pictures be handled
    // as one group through that object.
    for (Image* ship : c.ships)
        if (ship->gameObject().parent() != group) throw f.Fail("ships", "the enemy pictures must share one parent");
}

// Every field here is optional, so a map can be bound with none of them and each of these pointers
// may be null afterwards.
void BindFightMap(Fight::FightMap& c, const engine::Fields& f) {
    c.scrollRect = f.OptionalComponent<engine::ScrollRect>("scrollRect");
    c.pointsWrapper = f.OptionalObject("pointsWrapper");
    c.fightManager = f.OptionalAsset<FightManager>("fightManager");
    c.btnNextFight = f.OptionalComponent<engine::Button>("btnNextFight");
    c.fightPreview = f.OptionalComponent<Overlay::FightPreview>("fightPreview");
}

void BindFightStart(Overlay::FightStart& c, const engine::Fields& f) {
    c.munition = &f.Asset<Scripts::Objects::DoubleValue>("munition");
    c.fightManager = &f.Asset<FightManager>("fightManager");
    c.fightMap = f.OptionalObject("fightMap");
    // Adds btnClose and rectTransform, so a FightStart layout has to supply those two keys along
    // with the ones listed here.
    BindOverlayBase(c, f);
    c.btnStart = &f.Component<engine::Button>("btnStart");
    c.userShipWrapper = &f.Object("userShipWrapper");
    // The ship cards are made from a template instead of being bound one by one, unlike the fixed
    // slots below.
    c.shipCardTemplate = TemplateOf(f, "shipCardTemplate");
    c.wrapper = &f.Object("wrapper");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
    c.slotWrapper = &f.Object("slotWrapper");
    c.slotWrapperEnemy = &f.Object("slotWrapperEnemy");
    c.slotWrapperUser = &f.Object("slotWrapperUser");
    // Both sides are authored as lists of Slot components and read independently; their lengths
    // are not compared here.
    c.enemySlots = f.Components<Fight::Slot>("enemySlots");
    c.userSlots = f.Components<Fight::Slot>("userSlots");
    c.userHealth = &f.Component<engine::Slider>("userHealth");
    c.enemyHealth = &f.Component<engine::Slider>("enemyHealth");
    c.userDamage = &f.Component<Scripts::Ui::OriginalText>("userDamage");
    c.enemyDamage = &f.Component<Scripts::Ui::OriginalText>("enemyDamage");
    c.userHealthTxt = &f.Component<Text>("userHealthTxt");
    c.enemyHealthTxt = &f.Component<Text>("enemyHealthTxt");
    c.leaveAsk = &f.Object("leaveAsk");
    c.btnLeave = &f.Component<engine::Button>("btnLeave");
    c.btnStay = &f.Component<engine::Button>("btnStay");
    using Scripts::Objects::GameEvent;
    // These four events may be null when the layout leaves them out, so raising one needs a null
    // test. The last key is spelled "looseEvent", and the layout has to match it.
    c.shootEvent = f.OptionalAsset<GameEvent>("shootEvent");
    c.deadEvent = f.OptionalAsset<GameEvent>("deadEvent");
    c.winEvent = f.OptionalAsset<GameEvent>("winEvent");
    c.looseEvent = f.OptionalAsset<GameEvent>("looseEvent");
}

void BindFightPreview(Overlay::FightPreview& c, const engine::Fields& f) {
    c.txtLvlText = &f.Component<Text>("txtLvlText");
    // The enemy and reward cards come from templates, and enemiesWrapper and rewardsWrapper below
    // are the objects bound along with them.
    c.enemyTemplate = TemplateOf(f, "enemyTemplate");
    c.rewardTemplate = TemplateOf(f, "rewardTemplate");
    BindOverlayBase(c, f);
    c.btnStart = &f.Component<engine::Button>("btnStart");
    c.enemiesWrapper = &f.Object("enemiesWrapper");
    c.rewardsWrapper = &f.Object("rewardsWrapper");
    c.fightManager = &f.Asset<FightManager>("fightManager");
    c.munition = &f.Asset<Scripts::Objects::DoubleValue>("munition");
    c.tutorialArrow = f.OptionalObject("tutorialArrow");
}

// Does not call BindOverlayBase, because that would also ask the layout for a btnClose; the one
// other field it would set, rectTransform, is bound directly at the end.
void BindFightDone(Overlay::FightDone& c, const engine::Fields& f) {
    c.txtBanner = &f.Component<Text>("txtBanner");
    c.enemyTemplate = TemplateOf(f, "enemyTemplate");
    c.rewardTemplate = TemplateOf(f, "rewardTemplate");
    c.btnClaim = &f.Component<engine::Button>("btnClaim");
    c.btnOk = &f.Component<engine::Button>("btnOk");
    c.enemiesWrapper = &f.Object("enemiesWrapper");
    c.rewardsWrapper = &f.Object("rewardsWrapper");
    c.defeatedWrapper = &f.Object("defeatedWrapper");
    // Its own buttons close it (OK after a loss, claim after a win): no close button.
    c.rectTransform = &f.Object("rectTransform");
}

}  // namespace

// Pairs each fight type with its layout name and binder. The template argument and the binder's
// first parameter have to name matching types.
void RegisterFightComponents(engine::LayoutBuilder& builder) {
    builder.Register<Fight::Slot>("Slot", BindSlot);
    builder.Register<Fight::Enemy>("Enemy", BindEnemy);
    builder.Register<Fight::Reward>("Reward", BindReward);
    builder.Register<Fight::MapPoint>("MapPoint", BindMapPoint);
    builder.Register<Fight::FightMap>("FightMap", BindFightMap);
    builder.Register<Overlay::FightStart>("FightStart", BindFightStart);
    builder.Register<Overlay::FightPreview>("FightPreview", BindFightPreview);
    builder.Register<Overlay::FightDone>("FightDone", BindFightDone);
}

}  // namespace scene
