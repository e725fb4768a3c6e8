#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/sdl/QuadClipper.h"
#include "engine/render/Texture.h"

namespace zen {

namespace {

SDL_BlendMode sdlBlend(BlendMode mode)
{
    // Premultiplied textures were un-premultiplied on upload, so ordinary alpha blending is right for them.
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

struct SdlRenderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    QuadPieces pieces;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) :
    renderer_(renderer), seenDestructions_(Texture::destructionCount()), scratch_(std::make_unique<Scratch>())
{}

SdlRenderer::~SdlRenderer()
{
    for (auto& entry : uploaded_) {
        SDL_DestroyTexture(entry.second);
    }
}

void SdlRenderer::dropDestroyedTextures()
{
    if (seenDestructions_ == Texture::destructionCount()) {
        return;
    }
    seenDestructions_ = Texture::destructionCount();
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (Texture::find(it->first) == nullptr) {
            SDL_DestroyTexture(it->second);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::textureFor(TextureId id)
{
    if (const auto found = uploaded_.find(id); found != uploaded_.end()) {
        return found->second;
    }
    const Texture* texture = Texture::find(id);
    if (!texture || texture->image().empty()) {
        return nullptr;
    }
    const Image* pixels = &texture->image();
    Image straight;
    if (pixels->premultiplied) {
        straight = *pixels;
        straight.unpremultiply();
        pixels = &straight;
    }
    SDL_Texture* uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pixels->width, pixels->height);
    if (!uploaded) {
        log::error("render: cannot create a %dx%d texture (%s)", pixels->width, pixels->height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, pixels->pixels.data(), pixels->width * 4);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    uploaded_.emplace(id, uploaded);
    return uploaded;
}

void SdlRenderer::applyClip(const ClipRect& clip)
{
    bounds_ = targetBounds_;
    if (!clip.enabled) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const float left = view_.pixelX(clip.x);
    const float top = view_.pixelY(clip.y + clip.height);
    SDL_Rect rect{int(SDL_floorf(left + 0.5f)), int(SDL_floorf(top + 0.5f)),
                  int(SDL_floorf(clip.width * view_.scale + 0.5f)), int(SDL_floorf(clip.height * view_.scale + 0.5f))};
    SDL_RenderSetClipRect(renderer_, &rect);
    bounds_.left = std::max(bounds_.left, float(rect.x));
    bounds_.top = std::max(bounds_.top, float(rect.y));
    bounds_.right = std::min(bounds_.right, float(rect.x + rect.w));
    bounds_.bottom = std::min(bounds_.bottom, float(rect.y + rect.h));
}

void SdlRenderer::drawRun(const DrawList& list, const RenderBatch& batch)
{
    SDL_Texture* texture = batch.texture == 0 ? nullptr : textureFor(batch.texture);
    if (batch.texture != 0 && !texture) {
        return; // its texture is gone; nothing sensible to draw
    }
    std::vector<SDL_Vertex>& vertices = scratch_->vertices;
    std::vector<int>& indices = scratch_->indices;
    vertices.clear();
    indices.clear();
    const std::vector<DrawCommand>& commands = list.commands();
    QuadPieces& pieces = scratch_->pieces;
    std::array<ClipVertex, 4> corners{};
    for (std::size_t i = batch.firstCommand; i < batch.endCommand; ++i) {
        const Quad& quad = commands[i].quad;
        for (std::size_t c = 0; c < corners.size(); ++c) {
            const Vertex& v = quad.vertices[c];
            corners[c] = {view_.pixelX(v.x), view_.pixelY(v.y), v.u, v.v};
        }
        pieces.clear();
        QuadClipper::cut(corners, bounds_, pieces);
        const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        std::size_t next = 0;
        for (const int count : pieces.counts) {
            const int base = static_cast<int>(vertices.size());
            for (int c = 0; c < count; ++c) {
                const ClipVertex& p = pieces.corners[next++];
                vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {p.u, p.v}});
            }
            for (int c = 1; c + 1 < count; ++c) {
                indices.push_back(base);
                indices.push_back(base + c);
                indices.push_back(base + c + 1);
            }
        }
    }
    if (indices.empty()) {
        return;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(batch.endCommand - batch.firstCommand);
}

void SdlRenderer::render(const DrawList& list)
{
    dropDestroyedTextures();
    stats_ = {};
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    targetBounds_ = {0, 0, float(width), float(height)};
    bounds_ = targetBounds_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    planBatches(list, plan_);
    for (const RenderBatch& batch : plan_) {
        if (batch.kind == RenderBatch::Kind::Clip) {
            applyClip(batch.clip);
        } else {
            drawRun(list, batch);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::optional<Image> SdlRenderer::readPixels() const
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Image image = Image::blank(width, height, false);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), width * 4) != 0) {
        log::error("render: cannot read the frame (%s)", SDL_GetError());
        return std::nullopt;
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

} // namespace zen
