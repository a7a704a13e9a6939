#pragma once
#include "engine/RectTransform.h"
#include "engine/Vec2.h"

namespace platform {

// Where the 1080x1920 canvas sits in an output of some pixel size: scaled to fit, keeping its
// aspect ratio, centred with bars on the long side (letterbox). Canvas y grows upwards, pixel y
// downwards.
struct CanvasView {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // pixel position of the canvas' top-left corner
    float canvasWidth = 1080, canvasHeight = 1920;
    int outputWidth = 1080, outputHeight = 1920;  // pixels of the whole output (touch maps with it)

    [[nodiscard]] static CanvasView Fit(float canvasWidth, float canvasHeight, int outputWidth,
                                        int outputHeight);
    // A canvas rectangle in pixels: {left, top, width, height}.
    [[nodiscard]] engine::Rect ToPixels(const engine::Rect& canvasRect) const;
    [[nodiscard]] engine::Vec2 ToPixels(engine::Vec2 canvasPoint) const;
    [[nodiscard]] engine::Vec2 ToCanvas(engine::Vec2 pixel) const;
};

}  // namespace platform
