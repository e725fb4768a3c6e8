// An entry of a menu: a node the menu's touch listener selects while a finger is on it and activates when
// the finger lifts over it. Items carry children (icons, labels), tags and actions like any node.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace zen {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback (enabled items only).
    virtual void activate();
    bool isSelected() const { return selected_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The area that takes touches, in the parent's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace zen
