// Draws draw lists with OpenGL ES 2.0 into the context current on the calling thread (a window's, a host's
// surface, or an offscreen pbuffer): one shader pair, each run of quads with one texture and blend mode from one
// vertex buffer in one draw call, scissor for clipping, the colours the software rasteriser computes.
// The thread that creates it is the only one that may call it, with the same context current (or a new one
// after contextLost).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Renderer.h"

namespace zen {

class Gles2Program;
class Gles2Textures;
struct Gles2Vertex;
struct Gles2UploadedTexture;

class Gles2Renderer : public Renderer {
public:
    // Uses the context current on this thread, whose drawing surface is width x height pixels. Null, with a
    // log line, when no context is current or the shaders do not build.
    static std::unique_ptr<Gles2Renderer> create(int width, int height);
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    void setViewTransform(const ViewTransform& view) override { view_ = view; }
    void render(const DrawList& list) override;
    RenderStats lastFrameStats() const override { return stats_; }

    void setClearColor(Color4B color) { clearColor_ = color; }
    // The host's surface changed size.
    void setSurfaceSize(int width, int height);
    // The context the renderer drew with is gone (the host's surface was destroyed and made again) and a new
    // one is current: builds the shaders and buffers again and uploads every texture in use. False when the
    // shaders cannot be built in the new context.
    bool contextLost();
    // Whether textures give up their decoded pixels once uploaded (default true).
    void setReleasePixels(bool release);

    // Waits until the GPU has drawn everything sent so far (timing, offscreen frames).
    void finish() const;
    // The frame drawn so far, rows top to bottom, opaque (call before the surface is swapped).
    std::optional<Image> readPixels() const;

private:
    Gles2Renderer(int width, int height);
    bool buildObjects();
    // One draw call's worth of quads in the frame's vertex buffer, or a clip change (no texture).
    struct Run {
        const Gles2UploadedTexture* texture;
        BlendMode blend;
        bool opaque; // an opaque texture at full alpha: drawn without blending
        std::size_t firstQuad, quads;
        ClipRect clip;
    };
    void gatherRun(const DrawList& list, const RenderBatch& batch);
    void drawRun(const Run& run);
    void applyClip(const ClipRect& clip);

    int width_, height_;
    ViewTransform view_;
    Color4B clearColor_{0, 0, 0, 255};
    RenderStats stats_;
    std::unique_ptr<Gles2Program> program_;
    std::unique_ptr<Gles2Textures> textures_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<RenderBatch> plan_;
    // Reused every frame, so a steady frame does not allocate.
    std::vector<Gles2Vertex> vertices_;
    std::vector<Run> runs_;
};

} // namespace zen
