// What a node's draw hook writes into: the frame's draw list and the clip rectangle in force.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace zen {

struct DrawContext {
    DrawList& list;
    ClipRect clip; // in design points; disabled means the whole screen

    // A quad covering `local` (node space) under `nodeToWorld`, with texture coordinates spanning the
    // whole texture; sprites overwrite u and v for their frame.
    static Quad makeQuad(const AffineTransform& nodeToWorld, const Rect& local, Color4B color, TextureId texture = 0,
                         BlendMode blend = BlendMode::Normal);
};

} // namespace zen
