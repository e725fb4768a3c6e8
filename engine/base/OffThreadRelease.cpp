#include "engine/base/OffThreadRelease.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zen {

namespace {

struct ReleaseQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::unique_ptr<OffThreadRelease::Held>> waiting;
    bool busy = false;
    bool started = false;

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !waiting.empty(); });
            std::unique_ptr<OffThreadRelease::Held> next = std::move(waiting.front());
            waiting.pop_front();
            busy = true;
            lock.unlock();
            next.reset();
            lock.lock();
            busy = false;
            if (waiting.empty()) {
                idle.notify_all();
            }
        }
    }
};

// Never destroyed, and its thread never joined: objects released by static destructors at exit still find it.
ReleaseQueue& queue()
{
    static ReleaseQueue* instance = new ReleaseQueue;
    return *instance;
}

// Freed memory stays with the allocator for the next picture rather than going back to the system at once: the
// give-back (a trim of the heap) held the allocator's lock for milliseconds after a band picture was freed, and the
// main thread, freeing its own small blocks, waited for it wherever the free ran.
void keepFreedPagesForReuse()
{
#if defined(__GLIBC__)
    constexpr int kTrimThresholdBytes = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
#endif
}

} // namespace

void OffThreadRelease::releaseHeld(std::unique_ptr<Held> held)
{
    ReleaseQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (!q.started) {
        q.started = true;
        keepFreedPagesForReuse();
        std::thread([&q] { q.run(); }).detach();
    }
    q.waiting.push_back(std::move(held));
    q.wake.notify_one();
}

void OffThreadRelease::waitUntilReleased()
{
    ReleaseQueue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    q.idle.wait(lock, [&q] { return q.waiting.empty() && !q.busy; });
}

} // namespace zen
