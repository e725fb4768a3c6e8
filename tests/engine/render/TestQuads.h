// Quads for the renderer tests: a square of a texture, turned about its centre, as the renderers receive it.
#pragma once

#include <cmath>

#include "engine/render/DrawList.h"

namespace zen::test {

inline Quad quadAt(float x, float y, float size, float degrees, Color4B color, TextureId texture, BlendMode blend)
{
    Quad quad;
    quad.texture = texture;
    quad.blend = blend;
    quad.color = color;
    const float r = -degrees * 3.14159265f / 180;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i][0] * size / 2;
        const float cy = corners[i][1] * size / 2;
        quad.vertices[i] = {x + cx * std::cos(r) - cy * std::sin(r), y + cx * std::sin(r) + cy * std::cos(r), us[i],
                            vs[i]};
    }
    return quad;
}

} // namespace zen::test
