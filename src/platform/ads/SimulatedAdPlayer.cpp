/*
 * Builds the overlay as scene objects under one root and works on them until that root is gone.
 * The scene may destroy the objects first, so the class keeps raw pointers beside a weak pointer
 * to the root's lifetime, and later calls check alive() before they touch anything. onClose is
 * handed to the close button; the overlay does not remove itself when that is pressed.
 */
#include "platform/ads/SimulatedAdPlayer.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

constexpr engine::Color kBackdrop{0.04f, 0.05f, 0.09f, 0.94f};

// Anchors on opposite corners with no extra size make the rect fill its parent.
void Stretch(engine::RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
}

engine::Text& AddLabel(engine::GameObject& object, std::string text, float size) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.bold = true;
    label.color = engine::Color::White();
    return label;
}

}  // namespace

SimulatedAdPlayer::SimulatedAdPlayer(engine::Scene& scene, std::function<void()> onClose) : scene_(&scene) {
    root_ = &scene.CreateObject("AdPlayer");
    Stretch(root_->rect);
    root_->AddComponent<engine::Image>().color = kBackdrop;
    // A button without actions: taps on the video do not reach the game underneath.
    root_->AddComponent<engine::Button>();
    life_ = root_->lifetime();
    auto& title = scene.CreateObject("Title", root_);
    title.rect.anchoredPosition = {0, 500};
    title.rect.sizeDelta = {900, 120};
    AddLabel(title, "Simulated rewarded video", 56);
    BuildCountdown();
    BuildClose(std::move(onClose));
}

SimulatedAdPlayer::~SimulatedAdPlayer() {
    if (alive()) scene_->Destroy(*root_);
}

void SimulatedAdPlayer::BuildCountdown() {
    auto& object = scene_->CreateObject("Countdown", root_);
    object.rect.sizeDelta = {600, 260};
    countdown_ = &AddLabel(object, "", 200);
}

void SimulatedAdPlayer::BuildClose(std::function<void()> onClose) {
    auto& object = scene_->CreateObject("Close", root_);
    // Anchor and pivot share one corner, so the negative offset insets the button by 40 units on
    // both axes.
    object.rect.anchorMin = object.rect.anchorMax = object.rect.pivot = {1, 1};
    object.rect.anchoredPosition = {-40, -40};
    object.rect.sizeDelta = {140, 140};
    object.AddComponent<engine::Image>().sprite = "close";
    auto& close = object.AddComponent<engine::Button>();
    close.cancel = true;  // the back key closes the ad early, as its close button does
    close.AddListener(std::move(onClose));
}

void SimulatedAdPlayer::ShowRemaining(double seconds) {
    // Rounds up: 4.2 seconds left shows 5, and 0 appears once the time has run out.
    if (alive()) countdown_->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
}

void SimulatedAdPlayer::KeepOnTop() {
    // Moves the root when it is not last already: with 4 siblings, index 3 gives 3 + 1 == 4 and
    // nothing happens.
    if (alive() && root_->siblingIndex() + 1 != static_cast<int>(root_->parent()->children().size()))
        root_->SetAsLastSibling();
}

}  // namespace platform
