/*
 * Enlarges marked map elements as the map zooms out; Awake collects them once and makes zoom
 * changes raise the authored event.
 */
#include "ports/ZoomWatcher.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "engine/ui/PinchZoom.h"
#include "ports/ZoomElement.h"

namespace Scripts::Ui::Zoom {

void ZoomWatcher::Awake() {
    zoom_ = GetComponent<engine::PinchZoom>();
    elements_ = gameObject().GetComponentsInChildren<ZoomElement>(false);
    if (zoom_) {
        Objects::GameEvent* event = zoomUpdate;
        zoom_->onZoomChanged = [event] {
            if (event) event->Rais();
        };
    }
    OnZoomUpdate();
}

void ZoomWatcher::OnZoomUpdate() {
    if (!zoom_) return;
    // With a maximum zoom of 3, zoom 2.9 gives 1.1, while 2 would give 2 and is held at 1.2.
    const float s = std::clamp(zoom_->maxZoom + 1 - zoom_->currentZoom(), 1.0f, kMaxScale);
    for (ZoomElement* element : elements_) element->gameObject().rect.localScale = {s, s};
}

}  // namespace Scripts::Ui::Zoom
