// What a backend does with a frame's draw list, and how design points map to its pixels.
#pragma once

#include "engine/render/DrawList.h"

namespace zen {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

// Design points (origin bottom-left, y up) to output pixels (origin top-left, y down).
struct ViewTransform {
    float scale = 1;          // pixels per design point
    float designHeight = 480; // visible height in points
    float offsetX = 0, offsetY = 0;

    float pixelX(float x) const { return offsetX + x * scale; }
    float pixelY(float y) const { return offsetY + (designHeight - y) * scale; }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void setViewTransform(const ViewTransform& view) = 0;
    // Draws the frame over a cleared target; nothing is shown until the backend presents.
    virtual void render(const DrawList& list) = 0;
    virtual RenderStats lastFrameStats() const = 0;
};

} // namespace zen
