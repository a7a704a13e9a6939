#pragma once
#include "engine/Component.h"

namespace Scripts::Ui::Zoom {

// Marks a map element that grows a little when the player zooms out, to stay readable.
class ZoomElement : public engine::Component {};

}  // namespace Scripts::Ui::Zoom
