/*
 * Maps rectangles through a 2D affine transform and computes the inverse transform.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace zen {

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are needed because rotation can make any of them the extreme: a quarter
    // turn takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
                             apply({r.minX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::inverse() const
{
    const float det = a * d - b * c;
    // The finite check also catches NaN and overflow.
    if (det == 0 || !std::isfinite(det)) {
        log::warning("AffineTransform: no inverse of a degenerate transform, using identity");
        return identity();
    }
    const float inv = 1.0f / det;
    // Scale 2 with tx = 10 gives det 4, a = 0.5 and tx = -5, so 12 maps back to 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace zen
