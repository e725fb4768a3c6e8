// A key listener bound to a node. The back key is Android's back button; the desktop build maps escape to it.
#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace zen {

class Node;

enum class KeyCode { Back, Menu, Enter, Space, Other };

class KeyEvent {
public:
    void stopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class KeyListener : public RefCounted {
public:
    using Callback = std::function<void(KeyCode, KeyEvent&)>;

    static Ref<KeyListener> create();

    Callback onKeyPressed;
    Callback onKeyReleased;

    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;

    Node* node_ = nullptr;
};

} // namespace zen
