// Per-frame and interval callbacks, keyed by (target, key). The director runs them once per frame, before the
// actions. Main thread only.
//
// Callbacks run in the order they were first scheduled. An interval callback is called once the time summed
// since its previous call (or since scheduling) reaches the interval, and receives that summed time: the real
// elapsed time, not the nominal interval. At most one call per frame. Paused callbacks (their node is not in the
// running scene) neither run nor count time.
//
// Safe against changes from inside a callback: unscheduling (also the callback being run) takes effect at once,
// callbacks scheduled during the pass first run in the next frame, a callback re-scheduled from inside itself
// takes its new closure when it returns, and a removed callback's closure is destroyed only after the pass.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace zen {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling a (target, key) that is already scheduled replaces its callback and interval and keeps the
    // time it has gathered and its place in the order. A negative interval counts as 0. The target is not
    // retained, but it is kept alive while its callback runs; a target may be null.
    void schedule(RefCounted* target, std::string_view key, Callback callback, float interval, bool paused);
    void unschedule(const RefCounted* target, std::string_view key);
    void unscheduleAll(const RefCounted* target);
    bool isScheduled(const RefCounted* target, std::string_view key) const;

    void pauseTarget(const RefCounted* target);
    void resumeTarget(const RefCounted* target);

    void update(float dt);

    // Drops every callback (tests, director reset); not from inside a callback.
    void clear();

private:
    struct Entry;
    Entry* find(const RefCounted* target, std::string_view key) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* running_ = nullptr; // the entry whose callback is being called
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace zen
