/*
 * Turns node rectangles into world-space quads and keeps those off screen out of the draw list.
 * makeQuad() fixes the vertex order, bottom left and then counter-clockwise in node space, and
 * callers that overwrite u and v must follow it.
 */
#include "engine/scene/DrawContext.h"

#include <algorithm>

namespace zen {

bool DrawContext::isCulled(const Quad& quad) const
{
    if (!visible.enabled) {
        return false;
    }
    // Takes the extremes of all four corners, because under a rotation or a flip any of them can
    // be the outermost.
    float minX = quad.vertices[0].x, maxX = minX;
    float minY = quad.vertices[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad.vertices[i].x);
        maxX = std::max(maxX, quad.vertices[i].x);
        minY = std::min(minY, quad.vertices[i].y);
        maxY = std::max(maxY, quad.vertices[i].y);
    }
    // Strict comparisons keep a quad that only touches the edge: with x 0 and width 100, a minX of
    // 100 is kept and 100.5 is culled.
    return maxX < visible.x || minX > visible.x + visible.width || maxY < visible.y ||
           minY > visible.y + visible.height;
}

void DrawContext::addQuad(const Quad& quad)
{
    if (!isCulled(quad)) {
        list.addQuad(quad);
    }
}

Quad DrawContext::makeQuad(const AffineTransform& nodeToWorld, const Rect& local, Color4B color, TextureId texture,
                           BlendMode blend)
{
    Quad quad;
    quad.texture = texture;
    quad.blend = blend;
    quad.color = color;
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    // v runs down the image, so the bottom edge of the quad takes v = 1.
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(corners[i]);
        quad.vertices[i] = Vertex{p.x, p.y, us[i], vs[i]};
    }
    return quad;
}

} // namespace zen
