// What one frame shows: textured quads in draw order, plus clip changes. The scene graph's visit
// fills it; a renderer backend (SDL2, headless) consumes it. Game code never sees a backend.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace zen {

enum class BlendMode : std::uint8_t {
    Normal,        // straight alpha: src alpha, one minus src alpha
    Premultiplied, // one, one minus src alpha
    Additive,      // src alpha, one
    SourceAlphaOneMinusSourceAlpha = Normal,
};

struct Vertex {
    float x = 0, y = 0; // design points, origin bottom-left, y up
    float u = 0, v = 0; // texture coordinates, 0..1, v down the image
};

// Texture ids are handed out by the texture cache; 0 is "no texture" (a solid colour quad).
using TextureId = std::uint32_t;

struct Quad {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Normal;
    Color4B color;
    Vertex vertices[4]; // bottom-left, bottom-right, top-right, top-left
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Quad, SetClip };
    Kind kind = Kind::Quad;
    Quad quad;
    ClipRect clip;
};

class DrawList {
public:
    void clear() { commands_.clear(); }
    void addQuad(const Quad& quad) { commands_.push_back(DrawCommand{DrawCommand::Kind::Quad, quad, {}}); }
    void setClip(const ClipRect& clip) { commands_.push_back(DrawCommand{DrawCommand::Kind::SetClip, {}, clip}); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_; // kept across frames so a steady frame does not allocate
};

} // namespace zen
