// One finger on the screen, in world (design) points, origin bottom-left, y up.
#pragma once

#include "engine/base/Geometry.h"

namespace zen {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation; // where the last event of this touch was
    Vec2 startLocation;    // where it began

    Vec2 getLocation() const { return location; }
};

// Handed to every listener of one event; stopPropagation() keeps it from the listeners after the current one.
class TouchEvent {
public:
    explicit TouchEvent(TouchPhase phase) : phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }
    void stopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

private:
    TouchPhase phase_;
    bool stopped_ = false;
};

} // namespace zen
