/*
 * Adapts the OpenGL ES 2 renderer to the host's surface calls and chooses between it and the
 * software rasteriser. A frame sets the view transform, then renders the list; two flags record
 * whether a surface came before and whether this one has been drawn on.
 */
#include "engine/platform/android/GlSurfaceRenderer.h"

#include <EGL/egl.h>

#include "engine/base/Log.h"
#include "engine/platform/android/SoftwareSurfaceRenderer.h"

namespace zen::android {

std::unique_ptr<GlSurfaceRenderer> GlSurfaceRenderer::create(int width, int height)
{
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer = Gles2Renderer::create(width, height);
    if (!renderer) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<GlSurfaceRenderer>(new GlSurfaceRenderer(std::move(renderer)));
}

void GlSurfaceRenderer::surfaceCreated(int width, int height)
{
    renderer_->setSurfaceSize(width, height);
    // contextLost is called from the second creation on, as the first uses the context the
    // renderer was built in.
    if (created_ && !renderer_->contextLost()) {
        log::error("android: the renderer cannot be built in the new surface's context");
    }
    created_ = true;
    drawn_ = false;
}

void GlSurfaceRenderer::draw(const DrawList& list, const ViewTransform& view)
{
    renderer_->setViewTransform(view);
    renderer_->render(list);
    drawn_ = true;
}

std::optional<Image> GlSurfaceRenderer::readPixels() const
{
    // Empty until the first draw on the current surface; surfaceCreated clears the flag.
    return drawn_ ? renderer_->readPixels() : std::nullopt;
}

std::unique_ptr<SurfaceRenderer> makeSurfaceRenderer(int width, int height)
{
    if (std::unique_ptr<GlSurfaceRenderer> gl = GlSurfaceRenderer::create(width, height)) {
        log::info("android: drawing with OpenGL ES 2");
        return gl;
    }
    log::info("android: no OpenGL ES 2 context is current; drawing with the software rasteriser");
    return std::make_unique<SoftwareSurfaceRenderer>();
}

} // namespace zen::android
