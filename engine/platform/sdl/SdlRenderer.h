// Draws draw lists with SDL's renderer: axis-aligned textured quads as scaled copies, filtered linearly, and the
// other quads of a run with the same texture and blend mode in one SDL_RenderGeometry call. Textures are uploaded
// with straight alpha, because SDL's software renderer has no premultiplied blend mode.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zen {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer); // not owned; must outlive this
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setViewTransform(const ViewTransform& view) override { view_ = view; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    void render(const DrawList& list) override;
    RenderStats lastFrameStats() const override { return stats_; }

    // The target as drawn so far (call before presenting: SDL may discard it afterwards), opaque.
    std::optional<Image> readPixels() const;

    // The uploaded texture for an id, uploading it on first use; null when the id is gone.
    SDL_Texture* textureFor(TextureId id);

private:
    void dropDestroyedTextures();
    void drawRun(const DrawList& list, const RenderBatch& batch);
    // Draws the geometry gathered so far in one call.
    void flushGeometry(SDL_Texture* texture);
    void applyClip(const ClipRect& clip);

    SDL_Renderer* renderer_;
    ViewTransform view_;
    Color4B clearColor_{0, 0, 0, 255};
    RenderStats stats_;
    std::unordered_map<TextureId, SDL_Texture*> uploaded_;
    std::uint64_t seenDestructions_ = 0;
    std::vector<RenderBatch> plan_;
    struct Scratch; // vertex and index arrays reused every frame, so a steady frame does not allocate
    std::unique_ptr<Scratch> scratch_;
};

} // namespace zen
