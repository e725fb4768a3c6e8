// An action with a known duration that maps elapsed time to a progress t in [0, 1] and applies it in update(t).
// Instant actions are finite actions of duration 0: their one update(1) happens at their first step.
#pragma once

#include "engine/action/Action.h"

namespace zen {

class FiniteTimeAction : public Action {
public:
    // Summed frame times within this of the duration count as the end, so 45 frames of 1/60 s make 0.75 s.
    static constexpr double kTimeSlack = 1e-5;

    float getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Applies progress t (0 at the start, 1 at the end). Composites and easing wrappers call it directly.
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

    Ref<FiniteTimeAction> clone() const { return Ref<FiniteTimeAction>(copy()); }

protected:
    // A negative or non-finite duration is logged and taken as 0.
    explicit FiniteTimeAction(float duration);
    FiniteTimeAction* copy() const override = 0;

private:
    float duration_;
    double elapsed_ = 0;
    bool stepped_ = false;
};

} // namespace zen
