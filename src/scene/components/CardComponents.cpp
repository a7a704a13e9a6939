/*
 * Connects four ship-card and munition screens to the layout system. RegisterCardComponents pairs
 * each component type with a name and a binder, and the binder fills that component's members from
 * named layout fields. Component and Object hand back references, so the pointers taken from them
 * are not null, while the Optional calls return pointers that can be null and must be tested
 * before use. ShipFound and ShipExchange get their close button and rectTransform from
 * BindOverlayBase; VideoMunition sets both by itself.
 */
#include "core/GameEvent.h"
#include "engine/Layout.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"
#include "screens/LootboxOpen.h"
#include "screens/ShipExchange.h"
#include "screens/ShipFound.h"
#include "screens/VideoMunition.h"
#include "ui/Progress.h"

// The screens that hand out and convert ship cards, and the munition video's confirmation.
namespace scene {
namespace {

using engine::Fields;
using Scripts::Objects::GameEvent;
using namespace Scripts::Screens::Overlay;

// Does not go through BindOverlayBase, so a layout for this screen is not asked here for btnClose
// or rectTransform; btnContinue is the one button it binds.
void BindLootboxOpen(LootboxOpen& c, const Fields& f) {
    c.animator = f.OptionalComponent<engine::Animator>("animator");
    c.shipImage = &f.Component<engine::Image>("shipImage");
    c.shipName = &f.Component<engine::Text>("shipName");
    c.shipSize = &f.Component<engine::Text>("shipSize");
    c.shipSlider = &f.Component<engine::Slider>("shipSlider");
    c.shipSliderText = &f.Component<engine::Text>("shipSliderText");
    c.txtAdd = &f.Component<Scripts::Ui::OriginalText>("txtAdd");
    c.btnContinue = &f.Component<engine::Button>("btnContinue");
    c.boxClosed = &f.Component<engine::Image>("boxClosed");
    c.boxOpened = &f.Component<engine::Image>("boxOpened");
    c.boxOpen = f.OptionalAsset<GameEvent>("boxOpen");
    // Three sizes, each with a plain and an Open string. They are stored as text and not looked up
    // here, so a wrong value passes this binder unnoticed.
    c.small = f.String("small");
    c.smallOpen = f.String("smallOpen");
    c.medium = f.String("medium");
    c.mediumOpen = f.String("mediumOpen");
    c.large = f.String("large");
    c.largeOpen = f.String("largeOpen");
}

void BindShipFound(ShipFound& c, const Fields& f) {
    BindOverlayBase(c, f);
    c.shipImage = &f.Component<engine::Image>("shipImage");
    c.shipName = &f.Component<engine::Text>("shipName");
    // May be null when the layout gives no event, and so may exchangeEvent below.
    c.shipFound = f.OptionalAsset<GameEvent>("shipFound");
}

void BindShipExchange(ShipExchange& c, const Fields& f) {
    BindOverlayBase(c, f);
    c.btnExchange = &f.Component<engine::Button>("btnExchange");
    c.btnDecrease = &f.Component<engine::Button>("btnDecrease");
    c.btnIncrease = &f.Component<engine::Button>("btnIncrease");
    c.txtCurrent = &f.Component<engine::Text>("txtCurrent");
    c.txtChange = &f.Component<engine::Text>("txtChange");
    c.txtGet = &f.Component<engine::Text>("txtGet");
    c.nextProgress = &f.Component<Scripts::Ui::Progress>("nextProgress");
    c.exchangeEvent = f.OptionalAsset<GameEvent>("exchangeEvent");
    c.shipImage = &f.Component<engine::Image>("shipImage");
    c.shipNextImage = &f.Component<engine::Image>("shipNextImage");
}

void BindVideoMunition(VideoMunition& c, const Fields& f) {
    // The whole screen is the button that closes it.
    c.btnClose = f.self().GetComponent<engine::Button>();
    // No field holds this button, so the failure is reported against the component's type instead.
    if (!c.btnClose) throw f.Fail("type", "the munition video screen needs a Button on its own object");
    // The same mark BindOverlayBase sets, repeated because this screen does not call it.
    c.btnClose->cancel = true;
    c.rectTransform = &f.Object("rectTransform");
    c.txtMunition = &f.Component<engine::Text>("txtMunition");
}

}  // namespace

void RegisterCardComponents(engine::LayoutBuilder& builder) {
    builder.Register<LootboxOpen>("LootboxOpen", BindLootboxOpen);
    builder.Register<ShipFound>("ShipFound", BindShipFound);
    builder.Register<ShipExchange>("ShipExchange", BindShipExchange);
    builder.Register<VideoMunition>("VideoMunition", BindVideoMunition);
}

}  // namespace scene
