// Input gathered between frames by the platform layer, delivered by the director at its input step. Main thread.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"

namespace zen {

class EventDispatcher;
class Node;

class InputQueue {
public:
    // Location in design points (the platform converts frame pixels through View::convertFrameToDesign).
    // Moves are coalesced: a move of a touch whose latest queued event is a move replaces that move's
    // location, so a frame delivers at most one move per touch however fast the finger went.
    void pushTouch(TouchPhase phase, int id, Vec2 location);
    void pushKey(KeyCode key, bool pressed);

    // Delivers everything queued before the call, in order; input queued by handlers waits for the next frame.
    void dispatch(EventDispatcher& dispatcher, Node* root);
    bool empty() const { return events_.empty(); }
    void clear() { events_.clear(); }

private:
    struct Event {
        bool isTouch = true;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        KeyCode key = KeyCode::Other;
        bool pressed = false;
    };
    std::vector<Event> events_;
    std::vector<Event> delivering_;
};

} // namespace zen
