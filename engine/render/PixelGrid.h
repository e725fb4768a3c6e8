// How a quad lands on the pixel grid, kept in one place so that the software, SDL and GL renderers cover the
// same pixels: which quads count as axis-aligned rectangles, which pixels an edge starts, which pixels a clip
// rectangle keeps, and which texels a quad may filter from.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace zen::grid {

// Pixels or texture units that still count as the same line.
constexpr float kAligned = 1e-3f;

inline bool same(float a, float b)
{
    return std::fabs(a - b) <= kAligned;
}

// The first pixel whose centre lies at or past an edge.
inline float firstPixelFrom(float edge)
{
    return std::ceil(edge - 0.5f);
}

// Whether a quad's sides run along the pixel axes and its texture runs along them too (corners bottom-left,
// bottom-right, top-right, top-left, in either mirror, each with x, y, u and v).
template <typename Corner>
bool isAxisAlignedRectangle(const Corner (&p)[4])
{
    return same(p[0].y, p[1].y) && same(p[3].y, p[2].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x) &&
           same(p[0].u, p[3].u) && same(p[1].u, p[2].u) && same(p[0].v, p[1].v) && same(p[3].v, p[2].v);
}

// Pixels of a width x height target, right and bottom exclusive.
struct PixelBounds {
    int left, top, right, bottom;
};

// The pixels an enabled clip rectangle keeps: its sides rounded to the nearest pixel edge, inside the target.
inline PixelBounds clipPixels(const ClipRect& clip, const ViewTransform& view, int width, int height)
{
    const auto onto = [](float pixel, int size) { return int(std::clamp(std::lround(pixel), 0L, long(size))); };
    return PixelBounds{onto(view.pixelX(clip.x), width), onto(view.pixelY(clip.y + clip.height), height),
                       onto(view.pixelX(clip.x + clip.width), width), onto(view.pixelY(clip.y), height)};
}

// The texels a quad shows along one axis, first and last (texel indices, as floats): filtering stays inside
// them, so a frame of a sheet never takes colour from its neighbours.
struct TexelSpan {
    float first, last;
};

struct QuadTexels {
    TexelSpan across, down;
};

// The texels shown by a quad whose corners have texture coordinates u and v, on a width x height texture.
template <typename Corner>
QuadTexels quadTexels(const Corner (&corners)[4], int width, int height)
{
    // A frame's edge lands a rounding error off its texel boundary.
    constexpr float kSlack = 1e-3f;
    float low[2] = {corners[0].u * float(width), corners[0].v * float(height)};
    float high[2] = {low[0], low[1]};
    for (const Corner& corner : corners) {
        const float at[2] = {corner.u * float(width), corner.v * float(height)};
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], at[axis]);
            high[axis] = std::max(high[axis], at[axis]);
        }
    }
    const auto span = [](float lowest, float highest) {
        const float first = std::floor(lowest + kSlack);
        return TexelSpan{first, std::max(first, std::ceil(highest - kSlack) - 1)};
    };
    return QuadTexels{span(low[0], high[0]), span(low[1], high[1])};
}

} // namespace zen::grid
