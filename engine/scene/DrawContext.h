// What a node's draw hook writes into: the frame's draw list, the clip rectangle in force and the part of the
// design space the screen shows.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace zen {

struct DrawContext {
    DrawList& list;
    ClipRect clip; // in design points; disabled means the whole screen
    // The visible rectangle in design points; disabled means nothing is culled.
    ClipRect visible;

    // Adds the quad unless it lies wholly outside the visible rectangle: what cannot show is not drawn, so a
    // tall level costs the rows on screen, not all of its rows. Clipping stays the renderer's.
    void addQuad(const Quad& quad);
    // True when the axis-aligned box around the quad misses the visible rectangle (touching edges count as
    // inside).
    bool isCulled(const Quad& quad) const;

    // A quad covering `local` (node space) under `nodeToWorld`, with texture coordinates spanning the
    // whole texture; sprites overwrite u and v for their frame.
    static Quad makeQuad(const AffineTransform& nodeToWorld, const Rect& local, Color4B color, TextureId texture = 0,
                         BlendMode blend = BlendMode::Normal);
};

} // namespace zen
