/*
 * Sizes a node to the visible area and, on request, ties a key listener to it that forwards to the
 * virtual key hooks.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace zen {

Ref<Layer> Layer::create()
{
    return makeRef<Layer>();
}

Layer::Layer()
{
    // Read once, at construction; a later change of view does not resize the layer.
    setContentSize(Director::shared().getVisibleSize());
}

bool Layer::isKeyboardEnabled() const
{
    // Holding a listener is not enough: it must still be attached to this node, otherwise
    // setKeyboardEnabled(true) makes a new one.
    return keyListener_ && keyListener_->getNode() == this;
}

void Layer::setKeyboardEnabled(bool enabled)
{
    EventDispatcher& dispatcher = Director::shared().getEventDispatcher();
    if (!enabled) {
        if (keyListener_) {
            dispatcher.removeKeyListener(keyListener_.get());
            keyListener_ = nullptr;
        }
        return;
    }
    if (isKeyboardEnabled()) {
        return;
    }
    keyListener_ = KeyListener::create();
    // Captures a plain pointer, since a Ref to the layer inside a listener it owns would keep both
    // alive.
    keyListener_->onKeyPressed = [this](KeyCode key, KeyEvent&) { onKeyPressed(key); };
    keyListener_->onKeyReleased = [this](KeyCode key, KeyEvent&) { onKeyReleased(key); };
    dispatcher.addKeyListener(keyListener_, this);
}

} // namespace zen
