/*
 * Checks the reference-counting smart pointer by watching the count and a flag set on destruction.
 * One test converts from derived to base by copy and by move, the other assigns a pointer to
 * itself.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

class Base : public RefCounted {};

class Derived : public Base {
public:
    explicit Derived(bool& destroyed) : destroyed_(destroyed) {}
    ~Derived() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(Ref, ConvertingCopyRetainsAndConvertingMoveHandsOver)
{
    bool destroyed = false;
    Ref<Derived> derived = makeRef<Derived>(destroyed);
    Derived* raw = derived.get();

    Ref<Base> copy = derived;
    EXPECT_EQ(raw->referenceCount(), 2u);

    Ref<Base> moved = std::move(derived);
    // The move empties the source and leaves the count at 2.
    EXPECT_FALSE(derived);
    EXPECT_EQ(moved.get(), raw);
    EXPECT_EQ(raw->referenceCount(), 2u);

    copy.reset();
    moved.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, ReassigningTheHeldObjectKeepsItAlive)
{
    bool destroyed = false;
    Ref<Derived> held = makeRef<Derived>(destroyed);
    Ref<Derived>& alias = held;
    held = alias;
    // Releasing the old object before retaining the new one would destroy it here, as the count is
    // 1.
    held = held.get();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(held->referenceCount(), 1u);
}

} // namespace
} // namespace zen
