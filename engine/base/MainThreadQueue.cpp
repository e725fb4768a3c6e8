/*
 * Collects tasks from any thread under a mutex and runs them in batches on the thread that calls
 * drain.
 */
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace zen {

void MainThreadQueue::post(Task task)
{
    if (!task) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

std::size_t MainThreadQueue::drain()
{
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping takes the whole batch in one step and leaves an empty list for new posts.
        batch.swap(tasks_);
    }
    // Run outside the lock so that a task may post again (it lands in the next drain).
    for (Task& task : batch) {
        task();
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const
{
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

bool MainThreadQueue::waitForPending(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and tasks posted before the wait began.
    return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

void MainThreadQueue::clear()
{
    // Declared outside the locked block, so the tasks' captures are destroyed after the mutex is
    // released and may themselves post.
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
}

MainThreadQueue& MainThreadQueue::shared()
{
    static MainThreadQueue queue;
    return queue;
}

} // namespace zen
