// Runs a finite action again and again until stopped. Time carries over from one round into the next; a round
// of zero duration runs once per frame, so an instant loop cannot spin. Its duration is infinite.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/FiniteTimeAction.h"

namespace zen {

class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> action);
    explicit RepeatForever(Ref<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    float getDuration() const override;

protected:
    RepeatForever* copy() const override;

private:
    Ref<FiniteTimeAction> inner_;
};

} // namespace zen
