// What draws the frames on the host's surface. A surface made again (the host's surface destroyed and
// created anew) may come with a new graphics context, in which nothing drawn or uploaded before is left.
// Render thread only.
#pragma once

#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zen::android {

class SurfaceRenderer {
public:
    virtual ~SurfaceRenderer() = default;
    // Width x height pixels, every time the host creates the surface.
    virtual void surfaceCreated(int width, int height) = 0;
    virtual void surfaceChanged(int width, int height) = 0;
    virtual void draw(const DrawList& list, const ViewTransform& view) = 0;
    // The frame just drawn, rows top first; nothing before the first frame.
    virtual std::optional<Image> readPixels() const = 0;
};

} // namespace zen::android
