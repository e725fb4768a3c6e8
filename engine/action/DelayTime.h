// Waits: an action that changes nothing for its duration.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class DelayTime : public FiniteTimeAction {
public:
    static Ref<DelayTime> create(float duration) { return makeRef<DelayTime>(duration); }
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}

    void update(float) override {}

protected:
    DelayTime* copy() const override { return new DelayTime(getDuration()); }
};

} // namespace zen
