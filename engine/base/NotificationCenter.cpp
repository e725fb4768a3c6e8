#include "engine/base/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace zen {

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    if (!callback || hasObserver(target, name)) {
        return;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* target)
{
    removeWhere([&](const Observer& o) { return o.target == target; });
}

template <typename Match>
void NotificationCenter::removeWhere(Match match)
{
    for (const auto& observer : observers_) {
        if (!observer->removed && match(*observer)) {
            observer->removed = true;
        }
    }
    // While a post walks the list, entries stay in place; the outermost post compacts it.
    if (postDepth_ == 0) {
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
    }
}

void NotificationCenter::post(const std::string& name, RefCounted* object)
{
    const Ref<RefCounted> keepAlive(object);
    // Observers appended during this post sit past `count` and wait for the next one.
    const std::size_t count = observers_.size();
    ++postDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i]->removed || observers_[i]->name != name) {
            continue;
        }
        // A copy: the callback may remove itself or grow the list, and must outlive its own call.
        const std::shared_ptr<Observer> observer = observers_[i];
        observer->callback(object);
    }
    if (--postDepth_ == 0) {
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return !o->removed && o->target == target && o->name == name; });
}

void NotificationCenter::clear()
{
    removeWhere([](const Observer&) { return true; });
}

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter center;
    return center;
}

} // namespace zen
