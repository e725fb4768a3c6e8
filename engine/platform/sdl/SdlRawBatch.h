// The benchmark's baseline: vertices the caller computed in pixels, drawn with one SDL_RenderGeometry call
// and none of the engine in between.
#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

struct SDL_Renderer;

namespace zen {

class SdlRenderer;

// Laid out exactly as SDL_Vertex.
struct RawVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

class SdlRawBatch {
public:
    SdlRawBatch(SDL_Renderer* renderer, SdlRenderer& uploads);
    void clear();
    void draw(TextureId texture, const RawVertex* vertices, int vertexCount, const int* indices, int indexCount);

private:
    SDL_Renderer* renderer_;
    SdlRenderer& uploads_;
};

} // namespace zen
