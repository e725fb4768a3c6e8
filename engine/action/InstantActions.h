// Actions that happen at once, as steps of sequences: a call-back, remove self, show, hide.
#pragma once

#include <functional>

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class InstantAction : public FiniteTimeAction {
protected:
    InstantAction() : FiniteTimeAction(0) {}
};

// Calls a closure; it may capture the node and arguments, and may stop or run actions and change the graph.
class CallFunc : public InstantAction {
public:
    static Ref<CallFunc> create(std::function<void()> callback);
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}

    void update(float t) override;

protected:
    CallFunc* copy() const override { return new CallFunc(callback_); }

private:
    std::function<void()> callback_;
};

// Removes the node from its parent, with cleanup unless asked otherwise. The steps of the same sequence that
// are due in the same frame still run (the node stays alive until the action pass ends).
class RemoveSelf : public InstantAction {
public:
    static Ref<RemoveSelf> create(bool cleanup = true) { return makeRef<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    void update(float t) override;

protected:
    RemoveSelf* copy() const override { return new RemoveSelf(cleanup_); }

private:
    bool cleanup_;
};

class Show : public InstantAction {
public:
    static Ref<Show> create() { return makeRef<Show>(); }
    void update(float t) override;

protected:
    Show* copy() const override { return new Show(); }
};

class Hide : public InstantAction {
public:
    static Ref<Hide> create() { return makeRef<Hide>(); }
    void update(float t) override;

protected:
    Hide* copy() const override { return new Hide(); }
};

} // namespace zen
