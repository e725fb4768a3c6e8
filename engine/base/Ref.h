// Intrusive reference counting for screen objects and other shared engine objects.
// Owning members hold a Ref<T>; delegates are plain pointers and never own.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace zen {

// Base of every reference-counted object. Starts at a count of zero: the first Ref takes ownership.
// Not thread-safe: reference-counted objects live on the main thread.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0) {
            delete this;
        }
    }
    std::uint32_t referenceCount() const { return refCount_; }

protected:
    virtual ~RefCounted() = default;

private:
    std::uint32_t refCount_ = 0;
};

// RAII owning handle: retains on construction and assignment, releases on reset and destruction.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) { acquire(); }
    Ref(const Ref& other) : ptr_(other.ptr_) { acquire(); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other) : ptr_(other.get())
    {
        acquire();
    }
    // Handing a Ref<Sprite> to a function that takes Ref<Node> moves it instead of retaining and releasing.
    template <typename U>
    Ref(Ref<U>&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr))
    {}
    ~Ref() { releaseHeld(); }

    Ref& operator=(const Ref& other)
    {
        reset(other.ptr_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            releaseHeld();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so re-assigning the same object is safe.
    void reset(T* object = nullptr)
    {
        if (object) {
            object->retain();
        }
        T* old = std::exchange(ptr_, object);
        if (old) {
            old->release();
        }
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const Ref& other) const = default;
    bool operator==(const T* other) const { return ptr_ == other; }

private:
    template <typename U>
    friend class Ref;

    void acquire()
    {
        if (ptr_) {
            ptr_->retain();
        }
    }
    void releaseHeld()
    {
        if (T* old = std::exchange(ptr_, nullptr)) {
            old->release();
        }
    }

    T* ptr_ = nullptr;
};

// Creates a reference-counted object already owned by a handle.
template <typename T, typename... Args>
Ref<T> makeRef(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

} // namespace zen
