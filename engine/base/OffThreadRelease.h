// Hands large objects to a thread of their own to be destroyed, so that dropping one (a decoded picture of
// several megabytes) does not cost the frame that drops it: the free and the return of its pages to the system
// happen beside the frame loop. Thread-safe; objects are destroyed in the order they came.
#pragma once

#include <memory>
#include <utility>

namespace zen {

class OffThreadRelease {
public:
    OffThreadRelease() = delete;

    template <typename T>
    static void release(T object)
    {
        releaseHeld(std::make_unique<Holder<T>>(std::move(object)));
    }

    // Blocks until everything handed over so far is destroyed (tests, benchmarks, shutdown).
    static void waitUntilReleased();

    // What the release thread holds: any object behind one virtual destructor.
    struct Held {
        virtual ~Held() = default;
    };

private:
    template <typename T>
    struct Holder : Held {
        explicit Holder(T&& held) : object(std::move(held)) {}
        T object;
    };
    static void releaseHeld(std::unique_ptr<Held> held);
};

} // namespace zen
