// Rotations, in degrees, positive clockwise. RotateTo turns the short way round (never more than 180 degrees,
// exactly 180 turns clockwise) and ends on the target angle itself. RotateBy turns by its angle, also with
// duration 0 ("at once"); like the moves it is stackable: each step adds its share to the current rotation, so
// a spin and a wobble on one node add up.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class RotateTo : public FiniteTimeAction {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo* copy() const override;

private:
    float end_;
    float start_ = 0;
    float turn_ = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy* copy() const override;

private:
    float angle_;
    float done_ = 0; // progress already applied
};

} // namespace zen
