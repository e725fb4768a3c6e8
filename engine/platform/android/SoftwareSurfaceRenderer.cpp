/*
 * Passes the view and then the draw list to the headless renderer; a read takes its screenshot at
 * the latest surface size.
 */
#include "engine/platform/android/SoftwareSurfaceRenderer.h"

namespace zen::android {

void SoftwareSurfaceRenderer::draw(const DrawList& list, const ViewTransform& view)
{
    renderer_.setViewTransform(view);
    renderer_.render(list);
}

std::optional<Image> SoftwareSurfaceRenderer::readPixels() const
{
    if (renderer_.framesRendered() == 0) {
        return std::nullopt;
    }
    return renderer_.screenshot(width_, height_);
}

} // namespace zen::android
