// The peer to beat: SDL's own renderer on its OpenGL ES 2 driver drawing a draw list as SDL_RenderGeometry calls,
// one per run of one texture and blend mode, clipped with SDL's clip rectangle, textures straight and filtered.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace zen::bench {

class SdlGeometryPeer {
public:
    // Null when SDL's offscreen video driver gives no OpenGL ES 2 renderer.
    static std::unique_ptr<SdlGeometryPeer> open(int width, int height);
    ~SdlGeometryPeer();

    // Draws the list and waits until the pixels are there.
    void draw(const DrawList& list, const ViewTransform& view);

private:
    SdlGeometryPeer();
    SDL_Texture* textureFor(TextureId id);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    struct Scratch; // reused every frame
    std::unique_ptr<Scratch> scratch_;
};

} // namespace zen::bench
