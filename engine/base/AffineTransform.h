// 2D affine transform between node spaces: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once

#include "engine/base/Geometry.h"

namespace zen {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Transforms a direction: the translation does not apply.
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // The axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;

    // (this * other).apply(p) == this->apply(other.apply(p)): `other` is applied first.
    constexpr AffineTransform operator*(const AffineTransform& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // A degenerate transform (a node scaled to zero) has no inverse; it gives the identity and logs.
    AffineTransform inverse() const;

    constexpr bool operator==(const AffineTransform&) const = default;
};

} // namespace zen
