// Base of every action: something that changes a node over time, run by the action manager.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace zen {

class Node;

class Action : public RefCounted {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and resets its progress. Called by the action manager or a composite.
    virtual void startWithTarget(Node* target)
    {
        target_ = target;
        ++runId_;
    }
    // Ends the action early or after its last step; afterwards it has no target.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds from start to end; infinite for an action that repeats for ever.
    virtual float getDuration() const = 0;

    // A fresh action with the same parameters and children, not started and untagged, for another node.
    Ref<Action> clone() const { return Ref<Action>(copy()); }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    virtual Action* copy() const = 0;

    // A call-back inside a step may stop this action, or stop it and run it afresh. Composites take the run id
    // before calling into their steps and go on only while the same run is still going.
    std::uint32_t getRunId() const { return runId_; }
    bool isStillRun(std::uint32_t runId) const { return target_ && runId_ == runId; }

    // Not owned: while an action runs, the action manager keeps its target alive.
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
    std::uint32_t runId_ = 0;
};

} // namespace zen
