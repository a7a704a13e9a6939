/*
 * Builds a full-screen purchase sheet from scene objects and later switches it from the question
 * to the answer. Everything is created up front, with the message and Ok hidden, so ShowResult
 * only swaps visibility and fills in the text. The objects live in the scene; the dialog keeps raw
 * pointers to them and a weak token of the root's lifetime, which both ShowResult and the
 * destructor test before touching them.
 */
#include "platform/store/SimulatedStoreDialog.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kSheet{0.96f, 0.96f, 0.97f, 1.0f};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color kBuy{0.08f, 0.33f, 0.75f, 1.0f};
constexpr engine::Color kCancel{0.33f, 0.35f, 0.38f, 1.0f};

// The box height follows the font: size 50 gives 120. Callers use the returned text to restyle the
// label.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string text,
                    float y, float size, bool bold) {
    auto& object = scene.CreateObject(name, &parent);
    object.rect.anchoredPosition = {0, y};
    object.rect.sizeDelta = {860, size * 2.4f};
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.bold = bold;
    label.color = kInk;
    return label;
}

}  // namespace

SimulatedStoreDialog::SimulatedStoreDialog(engine::Scene& scene, const std::string& product,
                                           const std::string& price, Actions actions)
    : scene_(&scene) {
    root_ = &scene.CreateObject("StoreDialog");
    root_->rect.anchorMin = {0, 0};
    root_->rect.anchorMax = {1, 1};
    root_->rect.sizeDelta = {0, 0};
    root_->AddComponent<engine::Image>().color = kBackdrop;
    root_->AddComponent<engine::Button>();  // swallows taps meant for the game underneath
    life_ = root_->lifetime();
    panel_ = &scene.CreateObject("Panel", root_);
    panel_->rect.sizeDelta = {940, 640};
    panel_->AddComponent<engine::Image>().color = kSheet;
    Label(scene, *panel_, "Store", "Simulated store", 230, 40, false);
    Label(scene, *panel_, "Product", product, 120, 50, true);
    Label(scene, *panel_, "Price", price, 20, 64, true);
    // Sits at y 60, between the product at 120 and the price at 20, which ShowResult hides before
    // this appears.
    message_ = &Label(scene, *panel_, "Message", "", 60, 50, true);
    message_->gameObject().SetActive(false);
    buy_ = &AddButton("Buy", "Buy", 220, std::move(actions.buy));
    cancel_ = &AddButton("Cancel", "Cancel", -220, std::move(actions.cancel));
    cancel_->GetComponent<engine::Button>()->cancel = true;
    ok_ = &AddButton("Ok", "OK", 0, std::move(actions.ok));
    // Cancel carries this flag too, but Ok stays hidden while Cancel shows, and the other way
    // round.
    ok_->GetComponent<engine::Button>()->cancel = true;
    ok_->SetActive(false);
}

SimulatedStoreDialog::~SimulatedStoreDialog() {
    if (alive()) scene_->Destroy(*root_);
}

engine::GameObject& SimulatedStoreDialog::AddButton(const char* name, const char* label, float x,
                                                    std::function<void()> action) {
    auto& object = scene_->CreateObject(name, panel_);
    object.rect.anchoredPosition = {x, -200};
    object.rect.sizeDelta = {380, 140};
    // The object name picks the colour, so Ok shares Buy's blue; the std::string makes this
    // compare characters, not pointers.
    object.AddComponent<engine::Image>().color = std::string(name) == "Cancel" ? kCancel : kBuy;
    object.AddComponent<engine::Button>().AddListener(std::move(action));
    auto& text = Label(*scene_, object, "Label", label, 0, 56, true);
    text.color = engine::Color::White();
    text.gameObject().rect.sizeDelta = {360, 130};
    return object;
}

void SimulatedStoreDialog::ShowResult(const std::string& message) {
    if (!alive()) return;
    // These names must match the ones the constructor gave its labels.
    for (auto* name : {"Product", "Price"})
        if (auto* child = panel_->Find(name)) child->SetActive(false);
    message_->SetText(message);
    message_->gameObject().SetActive(true);
    buy_->SetActive(false);
    cancel_->SetActive(false);
    ok_->SetActive(true);
}

}  // namespace platform
