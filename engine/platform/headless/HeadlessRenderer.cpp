/*
 * Keeps the last frame's draw list with its batch plan and counts, and produces pixels only when a
 * screenshot is requested.
 */
#include "engine/platform/headless/HeadlessRenderer.h"

#include "engine/platform/headless/SoftwareRasterizer.h"

namespace zen {

void HeadlessRenderer::render(const DrawList& list)
{
    lastFrame_ = list;
    planBatches(list, plan_);
    stats_.drawCalls = drawCallCount(plan_);
    // The stats cover one frame, whereas frames_ keeps counting.
    stats_.quads = 0;
    for (const DrawCommand& command : list.commands()) {
        stats_.quads += command.kind == DrawCommand::Kind::Quad ? 1 : 0;
    }
    ++frames_;
}

std::optional<Image> HeadlessRenderer::screenshot(int width, int height) const
{
    return rasterize(lastFrame_, view_, width, height);
}

} // namespace zen
