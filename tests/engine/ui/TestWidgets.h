#pragma once
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PinchZoom.h"

namespace engine::testing {

// A 200x100 button centred at `at` (canvas units from the lower-left corner), counting its clicks.
inline Button& MakeCountingButton(Scene& scene, const char* name, Vec2 at, int& clicks,
                                  GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.rect.anchorMin = o.rect.anchorMax = {0, 0};
    o.rect.anchoredPosition = at;
    o.rect.sizeDelta = {200, 100};
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    b.AddListener([&clicks] { ++clicks; });
    return b;
}

// A masked pinch-zoom view "Map" of `size` centred on the canvas, over a 3000x3000 content "Sea".
inline PinchZoom& MakeZoomView(Scene& scene, Vec2 size) {
    GameObject& view = scene.CreateObject("Map");
    view.rect.sizeDelta = size;
    view.AddComponent<Mask>();
    GameObject& content = scene.CreateObject("Sea", &view);
    content.rect.sizeDelta = {3000, 3000};
    content.AddComponent<Image>();
    auto& zoom = view.AddComponent<PinchZoom>();
    zoom.content = &content;
    return zoom;
}

}  // namespace engine::testing
