// Runs finite actions one after another. Time carries over exactly from one step to the next, so consecutive
// instant steps run in the same frame, in order, and a step due inside a frame runs in that frame. The duration
// is the sum of the steps'.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class Sequence : public FiniteTimeAction {
public:
    // Null steps are dropped with a log line.
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence* copy() const override;

private:
    static float totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions);

    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // end time of each step
    std::size_t current_ = 0;  // first step not finished
    bool currentStarted_ = false;
};

} // namespace zen
