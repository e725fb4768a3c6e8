#include "engine/platform/sdl/QuadClipper.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zen {

namespace {

using Polygon = QuadClipper::Polygon;

ClipVertex between(const ClipVertex& a, const ClipVertex& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One edge of the bounds: keeps the corners whose `distance` is not negative (Sutherland-Hodgman).
template <typename Distance>
int clipEdge(const Polygon& in, int count, Polygon& out, Distance distance)
{
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0 && kept < QuadClipper::kMaxCorners) {
            out[kept++] = a;
        }
        // A corner on the edge is kept once, not again as a crossing.
        if (((da > 0 && db < 0) || (da < 0 && db > 0)) && kept < QuadClipper::kMaxCorners) {
            out[kept++] = between(a, b, da / (da - db));
        }
    }
    return kept;
}

// The texture coordinates of any point of the plane of a quad (a parallelogram: its first, second and fourth
// corners give the map).
class TextureMap {
public:
    static std::optional<TextureMap> of(const std::array<ClipVertex, 4>& quad)
    {
        TextureMap map;
        map.origin_ = quad[0];
        map.along_ = quad[1];
        map.across_ = quad[3];
        const float ax = quad[1].x - quad[0].x;
        const float ay = quad[1].y - quad[0].y;
        const float bx = quad[3].x - quad[0].x;
        const float by = quad[3].y - quad[0].y;
        map.determinant_ = ax * by - ay * bx;
        if (std::fabs(map.determinant_) < kTinyArea) {
            return std::nullopt;
        }
        const auto [lowU, highU] =
            std::minmax_element(quad.begin(), quad.end(), [](auto& a, auto& b) { return a.u < b.u; });
        const auto [lowV, highV] =
            std::minmax_element(quad.begin(), quad.end(), [](auto& a, auto& b) { return a.v < b.v; });
        map.lowU_ = lowU->u;
        map.highU_ = highU->u;
        map.lowV_ = lowV->v;
        map.highV_ = highV->v;
        return map;
    }

    ClipVertex at(float x, float y) const
    {
        const float dx = x - origin_.x;
        const float dy = y - origin_.y;
        const float bx = across_.x - origin_.x;
        const float by = across_.y - origin_.y;
        const float ax = along_.x - origin_.x;
        const float ay = along_.y - origin_.y;
        const float s = (dx * by - dy * bx) / determinant_;
        const float t = (ax * dy - ay * dx) / determinant_;
        // A corner moved onto a whole pixel may lie just off the quad; its texture stays the quad's own (the
        // renderer refuses coordinates outside 0 to 1, and a sheet's neighbour must not bleed in).
        return {x, y, std::clamp(origin_.u + s * (along_.u - origin_.u) + t * (across_.u - origin_.u), lowU_, highU_),
                std::clamp(origin_.v + s * (along_.v - origin_.v) + t * (across_.v - origin_.v), lowV_, highV_)};
    }

private:
    static constexpr float kTinyArea = 1e-6f;
    ClipVertex origin_{}, along_{}, across_{};
    float determinant_ = 0;
    float lowU_ = 0, highU_ = 1, lowV_ = 0, highV_ = 1;
};

// A rectangle piece starts at the corner that plays the part of the quad's first corner, so that every piece of
// an upright picture reaches the renderer in the same form as the whole would and is sampled alike.
void startLikeTheQuad(Polygon& piece, const std::array<ClipVertex, 4>& quad)
{
    const float centreX = (quad[0].x + quad[2].x) / 2;
    const float centreY = (quad[0].y + quad[2].y) / 2;
    const bool firstLeft = quad[0].x < centreX;
    const bool firstTop = quad[0].y < centreY;
    const float pieceX = (piece[0].x + piece[2].x) / 2;
    const float pieceY = (piece[0].y + piece[2].y) / 2;
    for (int start = 0; start < 4; ++start) {
        if ((piece[start].x < pieceX) == firstLeft && (piece[start].y < pieceY) == firstTop) {
            std::rotate(piece.begin(), piece.begin() + start, piece.begin() + 4);
            return;
        }
    }
}

} // namespace

int QuadClipper::clip(const ClipVertex* corners, int count, const ClipBounds& bounds, Polygon& out)
{
    Polygon a{};
    Polygon b{};
    count = std::min(count, kMaxCorners);
    std::copy(corners, corners + count, a.begin());
    count = clipEdge(a, count, b, [&bounds](const ClipVertex& p) { return p.x - bounds.left; });
    count = clipEdge(b, count, a, [&bounds](const ClipVertex& p) { return bounds.right - p.x; });
    count = clipEdge(a, count, b, [&bounds](const ClipVertex& p) { return p.y - bounds.top; });
    count = clipEdge(b, count, out, [&bounds](const ClipVertex& p) { return bounds.bottom - p.y; });
    return count < 3 ? 0 : count;
}

void QuadClipper::cut(const std::array<ClipVertex, 4>& quad, const ClipBounds& bounds, QuadPieces& pieces)
{
    float left = quad[0].x;
    float right = left;
    float top = quad[0].y;
    float bottom = top;
    for (const ClipVertex& corner : quad) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const auto add = [&pieces](const ClipVertex* corners, int n) {
        pieces.corners.insert(pieces.corners.end(), corners, corners + n);
        pieces.counts.push_back(n);
    };
    const bool inside = left >= bounds.left && right <= bounds.right && top >= bounds.top && bottom <= bounds.bottom;
    if (inside && right - left <= kMaxPieceSide && bottom - top <= kMaxPieceSide) {
        add(quad.data(), static_cast<int>(quad.size()));
        return;
    }
    const std::optional<TextureMap> map = TextureMap::of(quad);
    if (!map) {
        return; // no area: nothing to draw
    }
    Polygon visible{};
    const int count = clip(quad.data(), static_cast<int>(quad.size()), bounds, visible);
    left = std::max(left, bounds.left);
    right = std::min(right, bounds.right);
    top = std::max(top, bounds.top);
    bottom = std::min(bottom, bounds.bottom);
    // Cells of a fixed grid and corners on whole pixels: the software renderer drops a line of pixels where
    // pieces meet at a fraction.
    const float firstColumn = std::floor(left / kMaxPieceSide);
    const float firstRow = std::floor(top / kMaxPieceSide);
    Polygon piece{};
    for (float row = firstRow; count > 0 && row * kMaxPieceSide < bottom; ++row) {
        for (float column = firstColumn; column * kMaxPieceSide < right; ++column) {
            const ClipBounds cell{column * kMaxPieceSide, row * kMaxPieceSide, (column + 1) * kMaxPieceSide,
                                  (row + 1) * kMaxPieceSide};
            const int n = clip(visible.data(), count, cell, piece);
            for (int i = 0; i < n; ++i) {
                piece[i] = map->at(std::round(piece[i].x), std::round(piece[i].y));
            }
            if (n == 4) {
                startLikeTheQuad(piece, quad);
            }
            if (n > 0) {
                add(piece.data(), n);
            }
        }
    }
}

} // namespace zen
