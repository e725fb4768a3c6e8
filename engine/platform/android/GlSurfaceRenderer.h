// The surface drawn with OpenGL ES 2 into the context the host made current on its render thread (a GL surface
// view's). A surface made again comes with a new context: the renderer builds its objects and uploads the
// textures in use again there.
#pragma once

#include <memory>

#include "engine/platform/android/SurfaceRenderer.h"
#include "engine/platform/gles2/Gles2Renderer.h"

namespace zen::android {

class GlSurfaceRenderer : public SurfaceRenderer {
public:
    // Null unless a GL ES 2 context is current on this thread and the renderer builds in it.
    static std::unique_ptr<GlSurfaceRenderer> create(int width, int height);

    void surfaceCreated(int width, int height) override;
    void surfaceChanged(int width, int height) override { renderer_->setSurfaceSize(width, height); }
    void draw(const DrawList& list, const ViewTransform& view) override;
    std::optional<Image> readPixels() const override;

private:
    explicit GlSurfaceRenderer(std::unique_ptr<Gles2Renderer> renderer) : renderer_(std::move(renderer)) {}

    std::unique_ptr<Gles2Renderer> renderer_;
    bool drawn_ = false;
    // The first creation is the one the renderer was made in; every later one brings a new context.
    bool created_ = false;
};

// What draws on a new surface: GL ES 2 when the host made a context current, else the software rasteriser; one
// log line says which.
std::unique_ptr<SurfaceRenderer> makeSurfaceRenderer(int width, int height);

} // namespace zen::android
