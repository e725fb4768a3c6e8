// The surface drawn by the engine's software rasteriser, for hosts without a GL context: it keeps each frame's
// draw list and rasterises it only when the picture is read, so frames cost no pixels nobody looks at.
#pragma once

#include "engine/platform/android/SurfaceRenderer.h"
#include "engine/platform/headless/HeadlessRenderer.h"

namespace zen::android {

class SoftwareSurfaceRenderer : public SurfaceRenderer {
public:
    void surfaceCreated(int width, int height) override { surfaceChanged(width, height); }
    void surfaceChanged(int width, int height) override
    {
        width_ = width;
        height_ = height;
    }
    void draw(const DrawList& list, const ViewTransform& view) override;
    std::optional<Image> readPixels() const override;

private:
    HeadlessRenderer renderer_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace zen::android
