// Named notifications between parts of the game that hold no pointer to each other.
// Delivery is synchronous, in registration order; observers may add or remove observers during a post.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace zen {

class NotificationCenter {
public:
    using Callback = std::function<void(RefCounted* object)>;

    // One observer per (target, name): adding the same pair again keeps the first callback.
    // An observer added during a post is not called by that post.
    void addObserver(const void* target, const std::string& name, Callback callback);
    // Safe during a post, also from the callback being removed; a removed observer is not called again.
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Calls every observer of name with object. The object is retained for the post, so a fresh object
    // with no owner (`post(name, new BoxedValue(...))`) is released afterwards.
    void post(const std::string& name, RefCounted* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;
    // Forgets every observer (tests start clean).
    void clear();

    static NotificationCenter& shared();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    template <typename Match>
    void removeWhere(Match match);

    std::vector<std::shared_ptr<Observer>> observers_;
    int postDepth_ = 0;
};

} // namespace zen
