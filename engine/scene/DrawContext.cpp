#include "engine/scene/DrawContext.h"

namespace zen {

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
