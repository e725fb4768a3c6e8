// Work handed to the main thread from other threads (HTTP responses, decoded images, host callbacks).
// Drained once per frame by the director, in the order posted.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace zen {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Thread-safe.
    void post(Task task);
    // Main thread: runs every task posted before the call; tasks posted while draining wait for the next drain.
    // Returns the number of tasks run.
    std::size_t drain();
    // Thread-safe.
    std::size_t pending() const;

    // The process's queue, drained by the director's frame.
    static MainThreadQueue& shared();

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

} // namespace zen
