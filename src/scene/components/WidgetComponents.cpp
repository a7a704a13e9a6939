/*
 * Fills widgets from the named fields of a layout. RegisterWidgetComponents gives the builder one
 * binding function per component name, and each function copies fields into the component it is
 * handed. Most reads pass the component's present value as the fallback, so the defaults live in
 * the component types; the exceptions are noted where they occur. Fields that hold a word go
 * through Choice, which throws on an unknown one.
 */
#include <map>
#include <string>

#include "engine/Layout.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PinchZoom.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"

namespace scene {
namespace {

using engine::Fields;

// A field that names one of a few words; anything else stops start-up naming the choices.
template <class E>
E Choice(const Fields& f, const std::string& field, E fallback, const std::map<std::string, E>& words) {
    // An absent field returns here before any word is read, so only a field that is present can be
    // rejected.
    if (!f.Has(field)) return fallback;
    std::string word = f.String(field);
    // The match is exact, case included: an alignment of "Left" is refused although "left" is
    // accepted.
    if (auto it = words.find(word); it != words.end()) return it->second;
    std::string choices;
    // The map iterates in key order, so the message lists words alphabetically, not as written at
    // the call: "horizontal|none|radial" for fill.
    for (const auto& [name, value] : words) choices += (choices.empty() ? "" : "|") + name;
    throw f.Fail(field, "'" + word + "' is not one of " + choices);
}

// The fallback is always Normal, not the component's present material, so binding without the
// field resets it. Both spellings are separate keys because Choice compares exactly.
engine::Material MaterialOf(const Fields& f, const std::string& field) {
    return Choice(f, field, engine::Material::Normal,
                  {{"normal", engine::Material::Normal},
                   {"Normal", engine::Material::Normal},
                   {"gray", engine::Material::Gray},
                   {"Gray", engine::Material::Gray}});
}

// The part Image and Text share; both binders call it first and then read their own fields.
void BindGraphic(engine::Graphic& g, const Fields& f) {
    g.color = f.ColorValue("color", g.color);
    g.material = MaterialOf(f, "material");
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
}

void BindImage(engine::Image& c, const Fields& f) {
    BindGraphic(c, f);
    c.sprite = f.String("sprite", c.sprite);
    using Fill = engine::Image::FillMethod;
    c.fillMethod = Choice(f, "fill", c.fillMethod,
                          {{"none", Fill::None}, {"horizontal", Fill::Horizontal}, {"radial", Fill::Radial}});
    c.SetFillAmount(f.Float("fillAmount", c.fillAmount));
    c.preserveAspect = f.Bool("preserveAspect", c.preserveAspect);
}

void BindText(engine::Text& c, const Fields& f) {
    BindGraphic(c, f);
    c.text = f.String("text", c.text);
    c.fontSize = f.Float("fontSize", c.fontSize);
    using Align = engine::Text::Align;
    c.alignment = Choice(f, "alignment", c.alignment,
                         {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
    c.bold = f.Bool("bold", c.bold);
    c.wrap = f.Bool("wrap", c.wrap);
    // Separate from the "material" field read in BindGraphic: a text with only "material" set to
    // gray keeps a Normal font material.
    c.fontMaterial = MaterialOf(f, "fontMaterial");
}


void BindSlider(engine::Slider& c, const Fields& f) {
    c.SetMinValue(f.Float("min", 0));
    c.SetMaxValue(f.Float("max", 1));
    // The fallback is read back after the minimum was set, so this must follow SetMinValue: with
    // min 0.2 and no value, the slider starts from 0.2 rather than from an older minimum.
    c.SetValue(f.Float("value", c.minValue()));
    c.backgroundColor = f.ColorValue("backgroundColor", c.backgroundColor);
    c.fillColor = f.ColorValue("fillColor", c.fillColor);
}

void BindScrollRect(engine::ScrollRect& c, const Fields& f) {
    c.content = &f.Object("content");
    // Unlike content, which is requested unconditionally, the viewport may be left out; the
    // pointer then becomes null, whatever it held before.
    c.viewport = f.Has("viewport") ? &f.Object("viewport") : nullptr;
    c.horizontal = f.Bool("horizontal", c.horizontal);
    c.vertical = f.Bool("vertical", c.vertical);
}

void BindPinchZoom(engine::PinchZoom& c, const Fields& f) {
    BindScrollRect(c, f);
    c.minZoom = f.Float("minZoom", c.minZoom);
    c.maxZoom = f.Float("maxZoom", c.maxZoom);
    c.targetSmoothing = f.Float("targetSmoothing", c.targetSmoothing);
    // Checked after both limits are read, so defaults count too: a minZoom of 3 alone fails if the
    // component's own maxZoom is 2. Equal limits pass and fix the zoom.
    if (c.minZoom <= 0 || c.maxZoom < c.minZoom) throw f.Fail("maxZoom", "needs 0 < minZoom <= maxZoom");
}

void BindLayoutGroup(engine::LayoutGroup& c, const Fields& f) {
    using Dir = engine::LayoutGroup::Direction;
    c.direction = Choice(f, "direction", c.direction,
                         {{"horizontal", Dir::Horizontal}, {"vertical", Dir::Vertical}, {"grid", Dir::Grid}});
    c.spacing = f.Float("spacing", c.spacing);
    c.padding = f.Float("padding", c.padding);
    // Read whatever the direction is, not only for a grid.
    c.columns = f.Int("columns", c.columns);
    c.fitContent = f.Bool("fitContent", c.fitContent);
}

}  // namespace

void BindButton(engine::Button& c, const Fields& f) {
    // Falls back to true rather than to the button's present state, so a layout must say so to
    // start a button disabled.
    c.SetInteractable(f.Bool("interactable", true));
    c.cancel = f.Bool("cancel", c.cancel);
    c.colors.normal = f.ColorValue("normalColor", c.colors.normal);
    c.colors.highlighted = f.ColorValue("highlightedColor", c.colors.highlighted);
    c.colors.pressed = f.ColorValue("pressedColor", c.colors.pressed);
    c.colors.selected = f.ColorValue("selectedColor", c.colors.selected);
    c.colors.disabled = f.ColorValue("disabledColor", c.colors.disabled);
    // Without the field the pointer stays as it was; code that tints a button, such as
    // DockScreen's, uses the button's own Image when it is null.
    if (f.Has("target")) c.targetGraphic = &f.Component<engine::Image>("target");
}

// The string is the name the builder knows a component by. A new widget needs an entry here with a
// function taking the component and its Fields.
void RegisterWidgetComponents(engine::LayoutBuilder& builder) {
    builder.Register<engine::Image>("Image", BindImage);
    builder.Register<engine::Text>("Text", BindText);
    builder.Register<engine::Button>("Button", BindButton);
    builder.Register<engine::Slider>("Slider", BindSlider);
    builder.Register<engine::ScrollRect>("ScrollRect", BindScrollRect);
    builder.Register<engine::PinchZoom>("PinchZoom", BindPinchZoom);
    builder.Register<engine::LayoutGroup>("LayoutGroup", BindLayoutGroup);
    builder.Register<engine::Animator>("Animator", BindAnimator);
    builder.Register<engine::ParticleSystem>("ParticleSystem",
                                             [](engine::ParticleSystem& c, const Fields& f) {
                                                 c.duration = f.Float("duration", c.duration);
                                                 // Assigned on every bind with no fallback to the
                                                 // present value, unlike duration above.
                                                 c.simulationSpace = f.OptionalObject("simulationSpace");
                                             });
    builder.Register<engine::Shine>("Shine", [](engine::Shine& c, const Fields& f) {
        c.period = f.Float("period", c.period);
        c.playing = f.Bool("playing", c.playing);
    });
    builder.Register<engine::CanvasGroup>("CanvasGroup", [](engine::CanvasGroup& c, const Fields& f) {
        c.alpha = f.Float("alpha", c.alpha);
        c.interactable = f.Bool("interactable", c.interactable);
    });
    builder.Register<engine::Mask>("Mask", [](engine::Mask& c, const Fields& f) {
        c.showMaskGraphic = f.Bool("showMaskGraphic", c.showMaskGraphic);
    });
}

}  // namespace scene
