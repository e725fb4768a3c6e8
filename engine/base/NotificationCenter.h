// Named notifications between parts of the game that hold no pointer to each other.
// Delivery is synchronous, in registration order; observers may add or remove observers during a post.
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

    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void post(const std::string& name, RefCounted* object = nullptr);

    static NotificationCenter& shared();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
    int postDepth_ = 0;
};

} // namespace zen
