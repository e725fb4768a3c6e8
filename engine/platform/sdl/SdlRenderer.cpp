#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/PixelGrid.h"
#include "engine/render/Texture.h"

namespace zen {

namespace {

// SDL's software renderer draws a textured triangle with fixed-point sums that overflow once the triangle and
// its texture are large (a seam across a background, parts of the picture shifted, even a crash), and samples it
// nearest and a texel off. So an axis-aligned textured quad, the usual sprite, is drawn as a scaled copy, which
// clips and filters correctly; any other quad goes as geometry cut into pieces small enough for those sums.
constexpr float kLargestPiece = 256; // pixels on a side
// A quad far larger than any screen is cut no finer than this, so its vertex list stays small.
constexpr float kMostPiecesPerSide = 64;

SDL_BlendMode sdlBlend(BlendMode mode)
{
    // Premultiplied textures were un-premultiplied on upload, so ordinary alpha blending is right for them.
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The first pixel whose centre lies at or past an edge, as the headless rasteriser counts them.
int firstPixelFrom(float edge)
{
    return static_cast<int>(grid::firstPixelFrom(edge));
}

struct PixelCorner {
    float x, y, u, v;
};

struct Copy {
    SDL_Rect source;
    SDL_FRect target;
    SDL_RendererFlip flip;
};

// The copy that draws a quad whose sides run along the pixel axes and whose texture runs along them too
// (bottom-left, bottom-right, top-right, top-left, in either mirror); nothing for any other quad. An empty
// target means that the quad covers no pixel centre.
std::optional<Copy> asCopy(const PixelCorner (&p)[4], int textureWidth, int textureHeight)
{
    if (!grid::isAxisAlignedRectangle(p)) {
        return std::nullopt;
    }
    const bool leftFirst = p[0].x <= p[1].x;
    const bool topFirst = p[0].y <= p[3].y;
    const float uLeft = leftFirst ? p[0].u : p[1].u;
    const float uRight = leftFirst ? p[1].u : p[0].u;
    const float vTop = topFirst ? p[0].v : p[3].v;
    const float vBottom = topFirst ? p[3].v : p[0].v;
    Copy copy;
    const int sourceLeft = static_cast<int>(std::lround(std::min(uLeft, uRight) * float(textureWidth)));
    const int sourceTop = static_cast<int>(std::lround(std::min(vTop, vBottom) * float(textureHeight)));
    copy.source = {sourceLeft, sourceTop,
                   static_cast<int>(std::lround(std::max(uLeft, uRight) * float(textureWidth))) - sourceLeft,
                   static_cast<int>(std::lround(std::max(vTop, vBottom) * float(textureHeight))) - sourceTop};
    const int left = firstPixelFrom(std::min(p[0].x, p[1].x));
    const int right = firstPixelFrom(std::max(p[0].x, p[1].x));
    const int top = firstPixelFrom(std::min(p[0].y, p[3].y));
    const int bottom = firstPixelFrom(std::max(p[0].y, p[3].y));
    copy.target = {float(left), float(top), float(std::max(right - left, 0)), float(std::max(bottom - top, 0))};
    copy.flip = static_cast<SDL_RendererFlip>((uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) |
                                              (vTop > vBottom ? SDL_FLIP_VERTICAL : 0));
    return copy;
}

// A quad as triangles; a textured one cut into pieces no longer than kLargestPiece on a side.
void addGeometry(const PixelCorner (&corners)[4], Color4B color, bool textured, std::vector<SDL_Vertex>& vertices,
                 std::vector<int>& indices)
{
    // Pieces along the bottom-left to bottom-right side (s) and the bottom-left to top-left side (t).
    const auto length = [](const PixelCorner& a, const PixelCorner& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const auto pieces = [textured](float side, float opposite) {
        const float wanted = std::ceil(std::max(side, opposite) / kLargestPiece);
        return textured ? static_cast<int>(std::clamp(wanted, 1.0f, kMostPiecesPerSide)) : 1;
    };
    const int across = pieces(length(corners[0], corners[1]), length(corners[3], corners[2]));
    const int up = pieces(length(corners[0], corners[3]), length(corners[1], corners[2]));
    const SDL_Color sdlColor{color.r, color.g, color.b, color.a};
    const auto at = [&corners, &sdlColor](float s, float t) {
        const auto mix = [s, t](float bl, float br, float tr, float tl) {
            return (1 - s) * (1 - t) * bl + s * (1 - t) * br + s * t * tr + (1 - s) * t * tl;
        };
        const PixelCorner &bl = corners[0], &br = corners[1], &tr = corners[2], &tl = corners[3];
        return SDL_Vertex{{mix(bl.x, br.x, tr.x, tl.x), mix(bl.y, br.y, tr.y, tl.y)},
                          sdlColor,
                          {mix(bl.u, br.u, tr.u, tl.u), mix(bl.v, br.v, tr.v, tl.v)}};
    };
    for (int j = 0; j < up; ++j) {
        for (int i = 0; i < across; ++i) {
            const float s0 = float(i) / across;
            const float s1 = float(i + 1) / across;
            const float t0 = float(j) / up;
            const float t1 = float(j + 1) / up;
            const int base = static_cast<int>(vertices.size());
            vertices.push_back(at(s0, t0));
            vertices.push_back(at(s1, t0));
            vertices.push_back(at(s1, t1));
            vertices.push_back(at(s0, t1));
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + corner);
            }
        }
    }
}

} // namespace

struct SdlRenderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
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
    Texture::dropDestroyedCopies(uploaded_, seenDestructions_,
                                 [](SDL_Texture* texture) { SDL_DestroyTexture(texture); });
}

SDL_Texture* SdlRenderer::textureFor(TextureId id)
{
    if (const auto found = uploaded_.find(id); found != uploaded_.end()) {
        return found->second;
    }
    const Texture* texture = Texture::find(id);
    if (!texture || texture->image().empty() || !texture->hasPixels()) {
        return nullptr;
    }
    const Image pixels = texture->image().forFiltering();
    SDL_Texture* uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!uploaded) {
        log::error("render: cannot create a %dx%d texture (%s)", pixels.width, pixels.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, pixels.pixels.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    // A scaled sprite is filtered, so its edges stay smooth.
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    uploaded_.emplace(id, uploaded);
    return uploaded;
}

void SdlRenderer::applyClip(const ClipRect& clip)
{
    if (!clip.enabled) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const float left = view_.pixelX(clip.x);
    const float top = view_.pixelY(clip.y + clip.height);
    SDL_Rect rect{int(SDL_floorf(left + 0.5f)), int(SDL_floorf(top + 0.5f)),
                  int(SDL_floorf(clip.width * view_.scale + 0.5f)), int(SDL_floorf(clip.height * view_.scale + 0.5f))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::drawRun(const DrawList& list, const RenderBatch& batch)
{
    SDL_Texture* texture = batch.texture == 0 ? nullptr : textureFor(batch.texture);
    if (batch.texture != 0 && !texture) {
        return; // its texture is gone; nothing sensible to draw
    }
    int textureWidth = 0;
    int textureHeight = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
    }
    scratch_->vertices.clear();
    scratch_->indices.clear();
    // A copy takes its colour from the texture's colour mod; geometry from its vertices alone, so the mod goes
    // back to white before geometry is drawn and when the run ends.
    bool tinted = false;
    const auto drawGeometry = [&] {
        if (tinted) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            tinted = false;
        }
        flushGeometry(texture);
    };
    const std::vector<DrawCommand>& commands = list.commands();
    for (std::size_t i = batch.firstCommand; i < batch.endCommand; ++i) {
        const Quad& quad = commands[i].quad;
        PixelCorner corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = quad.vertices[k];
            corners[k] = {view_.pixelX(v.x), view_.pixelY(v.y), v.u, v.v};
        }
        // A corner at infinity or NaN (a node scaled by nothing) draws nothing rather than an undefined piece count.
        if (!std::all_of(std::begin(corners), std::end(corners),
                         [](const PixelCorner& c) { return std::isfinite(c.x) && std::isfinite(c.y); })) {
            continue;
        }
        const std::optional<Copy> copy = texture ? asCopy(corners, textureWidth, textureHeight) : std::nullopt;
        if (!copy) {
            addGeometry(corners, quad.color, texture != nullptr, scratch_->vertices, scratch_->indices);
            continue;
        }
        // Copies and geometry keep their order: what was gathered so far goes first.
        if (!scratch_->indices.empty()) {
            drawGeometry();
        }
        if (copy->target.w > 0 && copy->target.h > 0 && copy->source.w > 0 && copy->source.h > 0) {
            SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(texture, quad.color.a);
            SDL_RenderCopyExF(renderer_, texture, &copy->source, &copy->target, 0, nullptr, copy->flip);
            tinted = true;
        }
    }
    drawGeometry();
    // One run of a texture and a blend mode, as the batcher planned it; SDL queues its copies in turn.
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(batch.endCommand - batch.firstCommand);
}

void SdlRenderer::flushGeometry(SDL_Texture* texture)
{
    std::vector<SDL_Vertex>& vertices = scratch_->vertices;
    std::vector<int>& indices = scratch_->indices;
    if (indices.empty()) {
        return;
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

void SdlRenderer::render(const DrawList& list)
{
    dropDestroyedTextures();
    stats_ = {};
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
