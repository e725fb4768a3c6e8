// A cubic Bezier move whose two control points and end point are absolute in the parent's space. Stackable like
// the moves: the curve is fixed relative to the start, and outside motion of the node shifts it.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace zen {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierTo : public FiniteTimeAction {
public:
    static Ref<BezierTo> create(float duration, const BezierConfig& config);
    BezierTo(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The point at t of the cubic from p0 through c1, c2 to p3.
    static Vec2 pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

protected:
    BezierTo* copy() const override;

private:
    BezierConfig config_;
    // Relative to the start.
    Vec2 c1_, c2_, end_;
    Vec2 start_;
    Vec2 previous_;
};

} // namespace zen
