/*
 * Draws a draw list through SDL's own OpenGL ES 2 renderer into a hidden window, as a yardstick
 * for other renderers. Opening sets up video, window and renderer, and gives null unless SDL
 * really chose that driver. Each draw has the list planned into batches, turns clip batches into
 * SDL clip rectangles and sends every other batch as one indexed triangle call. Textures are
 * uploaded on first use and kept until the peer is destroyed.
 */
#include "SdlGeometryPeer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/render/QuadBatcher.h"
#include "engine/render/Texture.h"

namespace zen::bench {

struct SdlGeometryPeer::Scratch {
    std::vector<RenderBatch> plan;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

SdlGeometryPeer::SdlGeometryPeer() : scratch_(std::make_unique<Scratch>()) {}

// The hints must be set before the calls that read them: the video driver at initialisation, the
// render driver and batching when the renderer is created.
std::unique_ptr<SdlGeometryPeer> SdlGeometryPeer::open(int width, int height)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    // From here on the peer's destructor balances the SDL_InitSubSystem above, on the failing
    // returns too. The constructor is private, so std::make_unique can't be used.
    std::unique_ptr<SdlGeometryPeer> peer(new SdlGeometryPeer);
    peer->window_ = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (peer->window_) {
        peer->renderer_ = SDL_CreateRenderer(peer->window_, -1, SDL_RENDERER_ACCELERATED);
    }
    SDL_RendererInfo info{};
    // A hint is only a preference and SDL may settle on another driver, so the name is checked.
    if (!peer->renderer_ || SDL_GetRendererInfo(peer->renderer_, &info) != 0 || std::string(info.name) != "opengles2") {
        return nullptr;
    }
    return peer;
}

// Textures belong to the renderer and the renderer to the window, so they are destroyed in that
// order.
SdlGeometryPeer::~SdlGeometryPeer()
{
    for (auto& entry : textures_) {
        SDL_DestroyTexture(entry.second);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* SdlGeometryPeer::textureFor(TextureId id)
{
    if (const auto found = textures_.find(id); found != textures_.end()) {
        return found->second;
    }
    const Texture* texture = Texture::find(id);
    // Nothing is cached for an id without pixels, so it is looked up again at the next draw.
    if (!texture || !texture->hasPixels()) {
        return nullptr;
    }
    const Image pixels = texture->image().forFiltering();
    SDL_Texture* uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (uploaded) {
        SDL_UpdateTexture(uploaded, nullptr, pixels.pixels.data(), pixels.width * 4);
        SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    }
    // A failed creation is stored as null as well, so it isn't tried again and its batches are
    // skipped.
    textures_.emplace(id, uploaded);
    return uploaded;
}

void SdlGeometryPeer::draw(const DrawList& list, const ViewTransform& view)
{
    std::vector<RenderBatch>& plan = scratch_->plan;
    std::vector<SDL_Vertex>& vertices = scratch_->vertices;
    std::vector<int>& indices = scratch_->indices;
    // The clip rectangle stays set on the renderer, so one left by the previous list would cut
    // this one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    planBatches(list, plan);
    for (const RenderBatch& batch : plan) {
        if (batch.kind == RenderBatch::Kind::Clip) {
            if (!batch.clip.enabled) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                continue;
            }
            const ClipRect& c = batch.clip;
            // SDL's rectangle starts at its top edge, while the list's y grows upwards, hence y +
            // height. At scale 2, a clip 50 units high becomes 100 pixels.
            const SDL_Rect rect{int(std::lround(view.pixelX(c.x))), int(std::lround(view.pixelY(c.y + c.height))),
                                int(std::lround(c.width * view.scale)), int(std::lround(c.height * view.scale))};
            SDL_RenderSetClipRect(renderer_, &rect);
            continue;
        }
        SDL_Texture* texture = batch.texture == 0 ? nullptr : textureFor(batch.texture);
        if (batch.texture != 0 && !texture) {
            continue;
        }
        const SDL_BlendMode blend = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // SDL_RenderGeometry takes the blend mode from the texture when there is one, otherwise
        // from the renderer's draw state.
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        vertices.clear();
        indices.clear();
        for (std::size_t i = batch.firstCommand; i < batch.endCommand; ++i) {
            const Quad& quad = list.commands()[i].quad;
            const int base = int(vertices.size());
            for (const Vertex& v : quad.vertices) {
                vertices.push_back(SDL_Vertex{{view.pixelX(v.x), view.pixelY(v.y)},
                                              {quad.color.r, quad.color.g, quad.color.b, quad.color.a},
                                              {v.u, v.v}});
            }
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a
            // batch has base 4 and adds 4, 5, 6, 4, 6, 7.
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + corner);
            }
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }
    // Reading a pixel waits for the frame, as glFinish does for ours.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

} // namespace zen::bench
