// Cuts a textured quad into what SDL's software renderer draws right: the part inside the target (and the clip
// rectangle), in the cells of a grid kMaxPieceSide pixels wide, corners on whole pixels, texture coordinates
// following. The renderer maps textures wrongly on quads that reach outside the target or that are large (a
// picture larger than the screen shows seams and a shifted half). Quads inside and small pass whole.
#pragma once

#include <array>
#include <vector>

namespace zen {

struct ClipVertex {
    float x, y; // pixels
    float u, v;
};

struct ClipBounds {
    float left, top, right, bottom; // pixels, top < bottom
};

// Pieces in a row: counts[i] corners of piece i follow those of the piece before it in `corners`.
struct QuadPieces {
    std::vector<ClipVertex> corners;
    std::vector<int> counts;
    void clear()
    {
        corners.clear();
        counts.clear();
    }
};

class QuadClipper {
public:
    static constexpr float kMaxPieceSide = 256;
    // A convex polygon cut by the four edges of a rectangle has at most four corners more.
    static constexpr int kMaxCorners = 12;
    using Polygon = std::array<ClipVertex, kMaxCorners>;

    // The part of a convex polygon (corners in order, at most kMaxCorners - 4) inside the bounds, in order;
    // returns its corner count, 0 when less than a triangle is inside.
    static int clip(const ClipVertex* corners, int count, const ClipBounds& bounds, Polygon& out);
    // Appends the pieces of the quad (a parallelogram, corners in order around it) inside the bounds to `pieces`.
    static void cut(const std::array<ClipVertex, 4>& quad, const ClipBounds& bounds, QuadPieces& pieces);
};

} // namespace zen
