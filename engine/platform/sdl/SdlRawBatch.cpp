/*
 * Passes vertex batches to SDL's geometry call without copying them, asking the shared renderer
 * for the texture behind each id.
 */
#include "engine/platform/sdl/SdlRawBatch.h"

#include <SDL.h>
#include <cstddef>

#include "engine/platform/sdl/SdlRenderer.h"

namespace zen {

// draw casts RawVertex to SDL_Vertex, so a differing size, colour offset or texture coordinate
// offset must stop the build.
static_assert(sizeof(RawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RawVertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlRawBatch::SdlRawBatch(SDL_Renderer* renderer, SdlRenderer& uploads) : renderer_(renderer), uploads_(uploads) {}

void SdlRawBatch::clear()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRawBatch::draw(TextureId texture, const RawVertex* vertices, int vertexCount, const int* indices,
                       int indexCount)
{
    SDL_RenderGeometry(renderer_, uploads_.textureFor(texture), reinterpret_cast<const SDL_Vertex*>(vertices),
                       vertexCount, indices, indexCount);
}

} // namespace zen
