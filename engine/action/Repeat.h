// Runs a finite action a number of times in a row; each round starts from the node's state at that moment.
// The duration is the inner duration times the count.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class Repeat : public FiniteTimeAction {
public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);
    Repeat(Ref<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat* copy() const override;

private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

} // namespace zen
