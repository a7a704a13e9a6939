#pragma once
#include "PortTestScene.h"
#include "engine/ui/PinchZoom.h"
#include "ports/StartMap.h"

namespace ports_test {

// The harbour of PortTestScene inside the start map's pinch-zoom view, so docks can be scrolled to.
class MapTestScene : public PortTestScene {
protected:
    engine::GameObject& MakeContent() override {
        auto view = scene.Stage("StartMap");
        view->rect.sizeDelta = {1080, 1500};
        engine::GameObject& sea = Child(*view, "Content");
        sea.rect.sizeDelta = {3000, 3000};
        seaBehind = &view->AddComponent<engine::Image>();
        zoom = &view->AddComponent<engine::PinchZoom>();
        zoom->content = &sea;
        map = &view->AddComponent<Scripts::Map::StartMap>();
        scene.Commit(std::move(view));
        return sea;
    }
    engine::Image* seaBehind = nullptr;
    engine::PinchZoom* zoom = nullptr;
    Scripts::Map::StartMap* map = nullptr;
};

}  // namespace ports_test
