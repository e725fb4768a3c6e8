/*
 * Ties touch and key listeners to scene nodes and delivers input to them in reverse draw order. A
 * touch's beginning and each key event walk the scene from the given root to gather listeners;
 * later touch phases go straight to the listeners that claimed the beginning. Only one touch is
 * active at a time. The lists being walked hold their own references, and a null node_ marks a
 * listener removed meanwhile, which is then skipped. A node's listenerCount_ must match its
 * registrations, because the walk passes over nodes at zero.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace zen {

Ref<TouchListener> TouchListener::create()
{
    return makeRef<TouchListener>();
}

Ref<KeyListener> KeyListener::create()
{
    return makeRef<KeyListener>();
}

EventDispatcher::~EventDispatcher()
{
    // Writes to the node of every registered listener, so those nodes must still be alive.
    clear();
}

void EventDispatcher::addTouchListener(Ref<TouchListener> listener, Node* node)
{
    if (!listener || !node) {
        log::warning("EventDispatcher: a touch listener needs a listener and a node");
        return;
    }
    // A set node_ is the mark of registration, so a listener serves one node at a time and must be
    // removed before it can move to another.
    if (listener->node_) {
        log::warning("EventDispatcher: touch listener already registered");
        return;
    }
    // This pointer does not own the node, so the node's listeners have to be removed before it is
    // destroyed.
    listener->node_ = node;
    ++node->listenerCount_;
    touchListeners_.push_back(std::move(listener));
}

void EventDispatcher::addKeyListener(Ref<KeyListener> listener, Node* node)
{
    if (!listener || !node) {
        log::warning("EventDispatcher: a key listener needs a listener and a node");
        return;
    }
    if (listener->node_) {
        log::warning("EventDispatcher: key listener already registered");
        return;
    }
    listener->node_ = node;
    ++node->listenerCount_;
    keyListeners_.push_back(std::move(listener));
}

void EventDispatcher::removeTouchListener(TouchListener* listener)
{
    if (!listener || !listener->node_) {
        return;
    }
    // The count is reached through node_, so it drops before the pointer is cleared. The null
    // pointer then makes a running dispatch, or the rest of a claimed touch, skip this listener.
    --listener->node_->listenerCount_;
    listener->node_ = nullptr;
    // Keep the listener alive past the erase: this may run inside its own handler.
    Ref<TouchListener> keep(listener);
    std::erase(touchListeners_, keep);
}

void EventDispatcher::removeKeyListener(KeyListener* listener)
{
    if (!listener || !listener->node_) {
        return;
    }
    --listener->node_->listenerCount_;
    listener->node_ = nullptr;
    Ref<KeyListener> keep(listener);
    // Ref compares by pointer, so only this very listener is erased.
    std::erase(keyListeners_, keep);
}

void EventDispatcher::removeListenersForNode(Node* node)
{
    if (!node || node->listenerCount_ == 0) {
        return;
    }
    // Matches are gathered first because each removal erases from touchListeners_, which would
    // invalidate a loop running over it.
    std::vector<Ref<TouchListener>> touches;
    for (const auto& listener : touchListeners_) {
        if (listener->node_ == node) {
            touches.push_back(listener);
        }
    }
    for (const auto& listener : touches) {
        removeTouchListener(listener.get());
    }
    std::vector<Ref<KeyListener>> keys;
    for (const auto& listener : keyListeners_) {
        if (listener->node_ == node) {
            keys.push_back(listener);
        }
    }
    for (const auto& listener : keys) {
        removeKeyListener(listener.get());
    }
}

void EventDispatcher::collectTouchListeners(Node* root)
{
    touchOffer_.clear();
    root->forEachInDrawOrder([this](Node& node) {
        // Spares the scan of the whole listener list for nodes that have none.
        if (node.listenerCount_ == 0) {
            return;
        }
        for (const auto& listener : touchListeners_) {
            if (listener->node_ == &node) {
                touchOffer_.push_back(listener);
            }
        }
    });
    // With node A drawn before B and listeners a1, a2, b1, the offer becomes b1, a2, a1: last
    // drawn first and, within a node, last registered first.
    std::reverse(touchOffer_.begin(), touchOffer_.end());
}

void EventDispatcher::collectKeyListeners(Node* root)
{
    keyOffer_.clear();
    root->forEachInDrawOrder([this](Node& node) {
        if (node.listenerCount_ == 0) {
            return;
        }
        for (const auto& listener : keyListeners_) {
            if (listener->node_ == &node) {
                keyOffer_.push_back(listener);
            }
        }
    });
    std::reverse(keyOffer_.begin(), keyOffer_.end());
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Began) {
        beginTouch(root, id, location);
    } else {
        continueTouch(phase, id, location);
    }
}

void EventDispatcher::beginTouch(Node* root, int id, Vec2 location)
{
    // Other fingers are ignored while a touch is active. The same id beginning again means its end
    // never arrived, so its claimers get an ending call before the new touch starts.
    if (touchActive_) {
        if (id != activeTouch_.id) {
            return;
        }
        log::debug("EventDispatcher: touch %d began again; ending the old one", id);
        continueTouch(TouchPhase::Cancelled, id, activeTouch_.location);
    }
    if (!root) {
        return;
    }
    collectTouchListeners(root);
    const Touch touch{id, location, location, location};
    TouchEvent event(TouchPhase::Began);
    for (const auto& listener : touchOffer_) {
        // Tested at each turn, not while gathering, because an earlier handler may have removed or
        // disabled this listener.
        if (!listener->node_ || !listener->enabled_ || !listener->onTouchBegan) {
            continue;
        }
        // Keep the callback alive even if the handler replaces it.
        const TouchListener::BeganCallback began = listener->onTouchBegan;
        // Returning true claims the touch. Without swallow_ the offer goes on, so several
        // listeners can claim the same one.
        if (began(touch, event)) {
            claimers_.push_back(listener);
            if (listener->swallow_) {
                break;
            }
        }
        if (event.isPropagationStopped()) {
            break;
        }
    }
    touchOffer_.clear();
    // An unclaimed touch never becomes active, so its later phases are dropped and another finger
    // may begin.
    if (!claimers_.empty()) {
        activeTouch_ = touch;
        touchActive_ = true;
    }
}

void EventDispatcher::continueTouch(TouchPhase phase, int id, Vec2 location)
{
    if (!touchActive_ || id != activeTouch_.id) {
        return;
    }
    // Saved before the new location overwrites it; in the other order both would be equal and
    // movement would read as zero.
    activeTouch_.previousLocation = activeTouch_.location;
    activeTouch_.location = location;
    const Touch touch = activeTouch_;
    // Ended and cancelled touches share onTouchEnded; the event carries the phase that tells them
    // apart.
    const bool ending = phase != TouchPhase::Moved;
    TouchEvent event(phase);
    // The claimers are moved out so that a handler may start the next touch without disturbing this one.
    std::vector<Ref<TouchListener>> claimers;
    if (ending) {
        claimers.swap(claimers_);
        touchActive_ = false;
    }
    const std::vector<Ref<TouchListener>>& targets = ending ? claimers : claimers_;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Holds its own reference because a move handler may call clear, which empties claimers_
        // during this loop; the index is checked against the current size each time.
        Ref<TouchListener> listener = targets[i];
        // A listener that is disabled when the touch ends gets no ending call.
        if (!listener->node_ || !listener->enabled_) {
            continue;
        }
        const TouchListener::Callback callback = ending ? listener->onTouchEnded : listener->onTouchMoved;
        if (callback) {
            callback(touch, event);
        }
        if (event.isPropagationStopped()) {
            break;
        }
    }
    // If a handler has begun a new touch, claimers_ already holds its listeners and must not be
    // swapped away.
    if (ending && claimers_.empty()) {
        // Hand the storage back so the next touch does not allocate.
        claimers.clear();
        claimers_.swap(claimers);
    }
}

void EventDispatcher::dispatchKey(Node* root, KeyCode key, bool pressed)
{
    if (!root) {
        return;
    }
    collectKeyListeners(root);
    KeyEvent event;
    // Keys have no claiming: press and release are each offered afresh, so a release can reach a
    // listener that never saw the press.
    for (const auto& listener : keyOffer_) {
        if (!listener->node_) {
            continue;
        }
        const KeyListener::Callback callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            callback(key, event);
        }
        if (event.isPropagationStopped()) {
            break;
        }
    }
    keyOffer_.clear();
}

void EventDispatcher::clear()
{
    for (const auto& listener : touchListeners_) {
        --listener->node_->listenerCount_;
        listener->node_ = nullptr;
    }
    for (const auto& listener : keyListeners_) {
        --listener->node_->listenerCount_;
        listener->node_ = nullptr;
    }
    // The locals release the listeners when the function returns, after the members are empty, so
    // a destructor that calls back in finds no half-cleared lists.
    std::vector<Ref<TouchListener>> touches = std::move(touchListeners_);
    std::vector<Ref<KeyListener>> keys = std::move(keyListeners_);
    touchListeners_.clear();
    keyListeners_.clear();
    touchOffer_.clear();
    keyOffer_.clear();
    claimers_.clear();
    // The active touch is dropped without an ending call to its claimers.
    touchActive_ = false;
}

} // namespace zen
