// A full-screen node (the visible size, anchored at (0, 0)) that can take key events, such as the back key.
#pragma once

#include "engine/input/KeyListener.h"
#include "engine/scene/Node.h"

namespace zen {

class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();

    // Registers (or drops) a key listener that calls onKeyPressed / onKeyReleased. Cleanup drops it too.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;

    virtual void onKeyPressed(KeyCode) {}
    virtual void onKeyReleased(KeyCode) {}

private:
    Ref<KeyListener> keyListener_;
};

} // namespace zen
