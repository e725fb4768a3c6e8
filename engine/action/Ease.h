// Easing wrappers with a rate r: they run the inner action with its progress t reshaped.
//   ease in:     t^r
//   ease out:    t^(1/r)
//   ease in-out: (2t)^r / 2 for t < 0.5, else 1 - (2 - 2t)^r / 2
// A rate that is not positive and finite is logged and taken as 1.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class EaseRateAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The reshaped progress.
    virtual float ease(float t) const = 0;
    float getRate() const { return rate_; }

protected:
    EaseRateAction(Ref<FiniteTimeAction> action, float rate);

    Ref<FiniteTimeAction> inner_;
    float rate_;
};

class EaseIn : public EaseRateAction {
public:
    static Ref<EaseIn> create(Ref<FiniteTimeAction> action, float rate);
    EaseIn(Ref<FiniteTimeAction> action, float rate) : EaseRateAction(std::move(action), rate) {}
    float ease(float t) const override;

protected:
    EaseIn* copy() const override { return new EaseIn(inner_->clone(), rate_); }
};

class EaseOut : public EaseRateAction {
public:
    static Ref<EaseOut> create(Ref<FiniteTimeAction> action, float rate);
    EaseOut(Ref<FiniteTimeAction> action, float rate) : EaseRateAction(std::move(action), rate) {}
    float ease(float t) const override;

protected:
    EaseOut* copy() const override { return new EaseOut(inner_->clone(), rate_); }
};

class EaseInOut : public EaseRateAction {
public:
    static Ref<EaseInOut> create(Ref<FiniteTimeAction> action, float rate);
    EaseInOut(Ref<FiniteTimeAction> action, float rate) : EaseRateAction(std::move(action), rate) {}
    float ease(float t) const override;

protected:
    EaseInOut* copy() const override { return new EaseInOut(inner_->clone(), rate_); }
};

} // namespace zen
