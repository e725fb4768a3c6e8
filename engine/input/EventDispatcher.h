// Delivers touches and keys to listeners bound to nodes of the running scene. Main thread only.
//
// Priority follows draw order, front-most first: a node drawn later is offered a touch earlier; on one node the
// listener added last goes first. Visibility is not tested: listeners of invisible nodes (or of nodes under an
// invisible ancestor) are still offered touches, and their handlers test visibility themselves
// (Node::isVisibleWithAncestors). Nodes that are
// not in the running scene get nothing.
//
// Began is offered in priority order until a swallowing listener claims the touch or a handler stops the
// event; a non-swallowing claimer lets lower listeners claim the same touch. Moved and ended go only to the
// claimers, in the same order. Single touch: while a touch is claimed, other fingers are not delivered; a new
// began of the claimed finger ends the old touch first (a lost end event cannot lock input).
//
// Listeners may be added or removed from inside handlers; a removed listener gets nothing more, an added one
// waits for the next touch.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

namespace zen {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // A listener belongs to one node at a time; registering it again is refused with a log line.
    void addTouchListener(Ref<TouchListener> listener, Node* node);
    void addKeyListener(Ref<KeyListener> listener, Node* node);
    void removeTouchListener(TouchListener* listener);
    void removeKeyListener(KeyListener* listener);
    void removeListenersForNode(Node* node);

    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location);
    void dispatchKey(Node* root, KeyCode key, bool pressed);

    bool hasClaimedTouch() const { return touchActive_; }

    // Drops every listener and the touch in progress (tests, director reset).
    void clear();

private:
    void beginTouch(Node* root, int id, Vec2 location);
    void continueTouch(TouchPhase phase, int id, Vec2 location);
    void collectTouchListeners(Node* root);
    void collectKeyListeners(Node* root);

    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
    // Scratch lists kept between events so that dispatch does not allocate once warmed up.
    std::vector<Ref<TouchListener>> touchOffer_;
    std::vector<Ref<KeyListener>> keyOffer_;
    std::vector<Ref<TouchListener>> claimers_;
    Touch activeTouch_;
    bool touchActive_ = false;
};

} // namespace zen
