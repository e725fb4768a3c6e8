/*
 * Checks that clipping and cutting textured quads keeps the right area, corner count and texture
 * mapping. Square makes the input corners and can also work out the (u, v) that belongs to a point
 * on it, so results are compared with the geometry and not with stored vertices. The first test
 * clips to a single polygon, the second cuts into pieces of limited size.
 */
#include "engine/platform/sdl/QuadClipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zen;

namespace {

// A square of `side` around (cx, cy), turned by `degrees`, with the whole texture on it: u along its first side,
// v along its second, so that every point of it has one right (u, v).
struct Square {
    float cx, cy, degrees, side = 100;

    // The corners run around the outline, as a polygon needs. With 45 degrees, centre (0, 0) and
    // side 100, the second corner (50, -50) turns to about (70.7, 0).
    std::array<ClipVertex, 4> corners() const
    {
        const float r = degrees * 3.14159265f / 180;
        const float h = side / 2;
        const float offsets[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::array<ClipVertex, 4> quad{};
        for (int i = 0; i < 4; ++i) {
            const float x = offsets[i][0];
            const float y = offsets[i][1];
            quad[i] = {cx + x * std::cos(r) - y * std::sin(r), cy + x * std::sin(r) + y * std::cos(r), uv[i][0],
                       uv[i][1]};
        }
        return quad;
    }

    // The texture coordinates the square itself gives a point.
    void expectOn(const ClipVertex& p) const
    {
        // Turns the point back by the same angle and measures it along the two sides. For that
        // corner at (70.7, 0), along is 50 and across is -50, which gives u = 1 and v = 0.
        const float r = degrees * 3.14159265f / 180;
        const float dx = p.x - cx;
        const float dy = p.y - cy;
        const float along = dx * std::cos(r) + dy * std::sin(r);
        const float across = -dx * std::sin(r) + dy * std::cos(r);
        EXPECT_NEAR(p.u, along / side + 0.5f, 1e-4f);
        EXPECT_NEAR(p.v, across / side + 0.5f, 1e-4f);
    }
};

// The small margin allows for float rounding at the cut edges.
void expectInside(const ClipVertex& p, const ClipBounds& bounds)
{
    EXPECT_GE(p.x, bounds.left - 1e-3f);
    EXPECT_LE(p.x, bounds.right + 1e-3f);
    EXPECT_GE(p.y, bounds.top - 1e-3f);
    EXPECT_LE(p.y, bounds.bottom + 1e-3f);
}

// Sums the cross products of neighbouring corners, which is twice the signed area. The last corner
// pairs with the first, and fabs makes the direction of the outline irrelevant.
float area(const ClipVertex* corners, int count)
{
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = corners[i];
        const ClipVertex& b = corners[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

} // namespace

TEST(QuadClipper, KeepsWhatIsInsideWithItsOwnTextureCoordinates)
{
    const ClipBounds screen{0, 0, 320, 480};
    struct Case {
        const char* what;
        Square square;
        int corners;
    };
    // At (0, 0) the turned square keeps the tips (70.7, 0) and (0, 70.7) and gains the screen
    // corner, so 3 corners. At (160, 10) only the top tip, at y = -60.7, is cut off and two cut
    // points replace it, so 5. Contact along an edge has no area and counts as outside.
    const Case cases[] = {
        {"inside", {160, 240, 0}, 4},
        {"over the left edge", {20, 240, 0}, 4},
        {"over a corner", {10, 10, 0}, 4},
        {"turned over a corner", {0, 0, 45}, 3},
        {"turned over one edge", {160, 10, 45}, 5},
        {"larger than the screen", {160, 240, 30, 1000}, 4},
        {"outside", {-100, 240, 0}, 0},
        {"touching the edge from outside", {-50, 240, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadClipper::Polygon out{};
        const std::array<ClipVertex, 4> quad = c.square.corners();
        const int count = QuadClipper::clip(quad.data(), 4, screen, out);
        EXPECT_EQ(count, c.corners);
        for (int i = 0; i < count; ++i) {
            expectInside(out[i], screen);
            c.square.expectOn(out[i]);
        }
    }
}

TEST(QuadClipper, CutsLargeQuadsIntoSmallPiecesThatCoverThem)
{
    const ClipBounds screen{0, 0, 768, 1024};
    struct Case {
        const char* what;
        Square square;
        std::size_t pieces;
        float coveredArea;
    };
    // Pieces are counted for the visible part: the 1400-unit picture gives 3 by 4 for the 768 x
    // 1024 screen. The sprite centred on x = 0 keeps half its width, 60 of 120.
    const Case cases[] = {
        {"a sprite stays whole", {100, 100, 10, 120}, 1, 120 * 120},
        {"a sprite over the edge stays one piece", {0, 100, 0, 120}, 1, 60 * 120},
        {"a screen-filling picture", {384, 512, 0, 1400}, 3 * 4, 768 * 1024},
        {"gone", {-1000, 100, 0, 120}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadPieces pieces;
        QuadClipper::cut(c.square.corners(), screen, pieces);
        EXPECT_EQ(pieces.counts.size(), c.pieces);
        float covered = 0;
        // The corners of all pieces lie in one flat array, so next, the running sum of the counts,
        // is where each piece starts.
        std::size_t next = 0;
        for (const int count : pieces.counts) {
            const ClipVertex* piece = &pieces.corners[next];
            next += static_cast<std::size_t>(count);
            covered += area(piece, count);
            const auto [left, right] =
                std::minmax_element(piece, piece + count, [](auto& a, auto& b) { return a.x < b.x; });
            const auto [top, bottom] =
                std::minmax_element(piece, piece + count, [](auto& a, auto& b) { return a.y < b.y; });
            EXPECT_LE(right->x - left->x, QuadClipper::kMaxPieceSide + 1e-3f);
            EXPECT_LE(bottom->y - top->y, QuadClipper::kMaxPieceSide + 1e-3f);
            for (int i = 0; i < count; ++i) {
                expectInside(piece[i], screen);
                c.square.expectOn(piece[i]);
            }
        }
        // No corners may be left over that belong to no piece.
        EXPECT_EQ(next, pieces.corners.size());
        // A gap lowers the sum and an overlap raises it. The margin grows with the area, with a
        // small fixed part for the case that expects 0.
        EXPECT_NEAR(covered, c.coveredArea, c.coveredArea * 1e-4f + 1e-3f);
    }
}
