/*
 * Buffers touches and keys in arrival order, then replays them through the dispatcher; a scan from
 * the newest event decides whether a move can be merged.
 */
#include "engine/input/InputQueue.h"

#include "engine/input/EventDispatcher.h"

namespace zen {

void InputQueue::pushTouch(TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Moved) {
        for (auto event = events_.rbegin(); event != events_.rend(); ++event) {
            if (!event->isTouch || event->id != id) {
                continue;
            }
            if (event->phase == TouchPhase::Moved) {
                event->location = location;
                return;
            }
            // This finger's latest event is not a move, so the new one is appended after it and
            // keeps its place.
            break;
        }
    }
    events_.push_back(Event{true, phase, id, location, KeyCode::Other, false});
}

void InputQueue::pushKey(KeyCode key, bool pressed)
{
    events_.push_back(Event{false, TouchPhase::Began, 0, {}, key, pressed});
}

void InputQueue::dispatch(EventDispatcher& dispatcher, Node* root)
{
    // Handlers may push during the loop; the swap sends that input to the other vector, so these
    // iterators stay valid.
    delivering_.swap(events_);
    for (const Event& event : delivering_) {
        if (event.isTouch) {
            dispatcher.dispatchTouch(root, event.phase, event.id, event.location);
        } else {
            dispatcher.dispatchKey(root, event.key, event.pressed);
        }
    }
    delivering_.clear();
}

} // namespace zen
