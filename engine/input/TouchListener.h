// A one-by-one touch listener bound to a node: began decides whether the listener claims the touch; only
// claimers get its moved and ended events (a cancelled touch arrives as ended). A swallowing claimer keeps the
// touch from the listeners below it.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace zen {

class Node;

class TouchListener : public RefCounted {
public:
    using BeganCallback = std::function<bool(const Touch&, TouchEvent&)>;
    using Callback = std::function<void(const Touch&, TouchEvent&)>;

    static Ref<TouchListener> create();

    BeganCallback onTouchBegan; // unset: never claims
    Callback onTouchMoved;
    Callback onTouchEnded;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is skipped, as if it were not registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node it belongs to while registered, else null.
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;

    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace zen
