// A renderer with no window: it keeps the last frame's draw list and counts the draw calls a real backend
// would make, so tests and the headless runner can check what a screen shows, and rasterises it on request.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Renderer.h"

namespace zen {

class HeadlessRenderer : public Renderer {
public:
    void setViewTransform(const ViewTransform& view) override { view_ = view; }
    void render(const DrawList& list) override;
    RenderStats lastFrameStats() const override { return stats_; }

    const DrawList& lastFrame() const { return lastFrame_; }
    const std::vector<RenderBatch>& lastPlan() const { return plan_; }
    const ViewTransform& viewTransform() const { return view_; }
    int framesRendered() const { return frames_; }
    // The last frame as a picture of width x height pixels (SoftwareRasterizer).
    std::optional<Image> screenshot(int width, int height) const;

private:
    ViewTransform view_;
    DrawList lastFrame_;
    std::vector<RenderBatch> plan_;
    RenderStats stats_;
    int frames_ = 0;
};

} // namespace zen
