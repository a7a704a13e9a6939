/*
 * Maps between canvas units and output pixels. Fit works out one scale and the offsets, and the
 * conversions then use them, flipping y on the way.
 */
#include "platform/sdl/CanvasView.h"

#include <algorithm>

namespace platform {

CanvasView CanvasView::Fit(float canvasWidth, float canvasHeight, int outputWidth, int outputHeight) {
    CanvasView v;
    v.canvasWidth = canvasWidth;
    v.canvasHeight = canvasHeight;
    v.outputWidth = outputWidth;
    v.outputHeight = outputHeight;
    // Leaves scale 1 and no offsets, and avoids dividing by zero.
    if (canvasWidth <= 0 || canvasHeight <= 0) return v;
    // The smaller ratio fits both sides: 1080x1920 in 1920x1080 gives scale 0.5625 and offsetX
    // 656.25.
    v.scale = std::min(outputWidth / canvasWidth, outputHeight / canvasHeight);
    v.offsetX = (outputWidth - canvasWidth * v.scale) / 2;
    v.offsetY = (outputHeight - canvasHeight * v.scale) / 2;
    return v;
}

engine::Rect CanvasView::ToPixels(const engine::Rect& r) const {
    // The rectangle's upper edge, y + height, becomes its pixel top.
    return {offsetX + r.x * scale, offsetY + (canvasHeight - r.y - r.height) * scale, r.width * scale,
            r.height * scale};
}

engine::Vec2 CanvasView::ToPixels(engine::Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (canvasHeight - p.y) * scale};
}

engine::Vec2 CanvasView::ToCanvas(engine::Vec2 pixel) const {
    // An output of zero size gives scale 0, which must not divide.
    float s = scale == 0 ? 1 : scale;
    return {(pixel.x - offsetX) / s, canvasHeight - (pixel.y - offsetY) / s};
}

}  // namespace platform
