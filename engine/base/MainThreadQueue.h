// Work handed to the main thread from other threads (HTTP responses, decoded images, host callbacks).
// Drained once per frame by the director, in the order posted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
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
    // Blocks until a task is pending or the timeout passes; true when a task is pending. For the headless
    // runner and tests that wait for a worker without sleeping.
    bool waitForPending(std::chrono::milliseconds timeout) const;
    // Drops every pending task without running it (tests start clean).
    void clear();

    // The process's queue, drained by the director's frame.
    static MainThreadQueue& shared();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::vector<Task> tasks_;
};

} // namespace zen
