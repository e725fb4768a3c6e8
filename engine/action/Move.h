// Moves: by a vector, or to a point of the parent's space. Both are stackable: each step adds its share of the
// motion to wherever the node is now, so an offset applied by other code every frame (a scrolling grid) and
// other moves on the same node add up instead of being overwritten. MoveTo fixes its vector when it starts.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace zen {

class MoveBy : public FiniteTimeAction {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy* copy() const override;

    Vec2 delta_;

private:
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static Ref<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position);

    void startWithTarget(Node* target) override;

protected:
    MoveTo* copy() const override;

private:
    Vec2 end_;
};

} // namespace zen
