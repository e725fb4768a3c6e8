/*
 * Checks a center that passes named notifications to callbacks registered under a target address
 * and a name. Most tests register labelled callbacks that append to the fixture's shared list,
 * post a name, and compare the list with the expected order. The later tests change the
 * registrations from inside a callback: a removal takes effect at once, even for the post under
 * way, while an addition waits for the next post.
 */
#include "engine/base/NotificationCenter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/BoxedValue.h"

namespace zen {
namespace {

// Distinct addresses to stand for the objects that observe.
struct Targets {
    int a = 0;
    int b = 0;
    int c = 0;
};

// Reports its own destruction through a flag owned by the test, which has to outlive the object.
class Tracked : public RefCounted {
public:
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    Targets t;
    std::vector<std::string> calls;

    NotificationCenter::Callback record(const std::string& label)
    {
        // The label is captured by value because the callback runs long after record() has
        // returned.
        return [this, label](RefCounted*) { calls.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInRegistrationOrder)
{
    center.addObserver(&t.b, "go", record("b"));
    center.addObserver(&t.a, "go", record("a"));
    center.addObserver(&t.c, "other", record("c"));
    center.addObserver(&t.c, "go", record("c"));
    center.post("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(NotificationCenterTest, PassesTheObjectAndItsBoxedValue)
{
    Value received;
    RefCounted* seen = nullptr;
    center.addObserver(&t.a, "boostUsedNotification", [&](RefCounted* object) {
        seen = object;
        received = BoxedValue::valueOf(object);
    });
    const Ref<BoxedValue> box = makeRef<BoxedValue>(Value(19));
    center.post("boostUsedNotification", box.get());
    EXPECT_EQ(seen, box.get());
    EXPECT_EQ(received.asInt(), 19);
    // The post has given back any reference it took, leaving the one held by box.
    EXPECT_EQ(box->referenceCount(), 1U);

    // Without an object the callback receives null, and valueOf() turns that into a null Value,
    // overwriting the 19 from before.
    center.post("boostUsedNotification");
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(received.isNull());
}

TEST_F(NotificationCenterTest, ReleasesAnUnownedObjectAfterThePost)
{
    bool destroyed = false;
    bool aliveDuringPost = false;
    center.addObserver(&t.a, "n", [&](RefCounted*) { aliveDuringPost = !destroyed; });
    // No Ref holds this object, so the post itself must keep it alive through the callbacks and
    // then release it.
    center.post("n", new Tracked(destroyed));
    EXPECT_TRUE(aliveDuringPost);
    EXPECT_TRUE(destroyed);
}

TEST_F(NotificationCenterTest, RemovesByTargetAndNameOrByTarget)
{
    center.addObserver(&t.a, "x", record("a.x"));
    center.addObserver(&t.a, "y", record("a.y"));
    center.addObserver(&t.b, "x", record("b.x"));
    // Target and name must both match: a's "y" and b's "x" stay registered.
    center.removeObserver(&t.a, "x");
    center.post("x");
    center.post("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.x", "a.y"}));

    calls.clear();
    center.removeAllObservers(&t.a);
    center.post("x");
    center.post("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.x"}));
    EXPECT_FALSE(center.hasObserver(&t.a, "y"));
}

TEST_F(NotificationCenterTest, AddingTheSamePairAgainKeepsTheFirstCallback)
{
    center.addObserver(&t.a, "x", record("first"));
    // The second callback is dropped, not swapped in. To replace one, remove the pair first.
    center.addObserver(&t.a, "x", record("second"));
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfDuringAPost)
{
    center.addObserver(&t.a, "x", [&](RefCounted*) {
        calls.push_back("a");
        // The entry goes away while the center is walking the list, and b, next in line, must
        // still be reached exactly once.
        center.removeObserver(&t.a, "x");
    });
    center.addObserver(&t.b, "x", record("b"));
    center.post("x");
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedByAnEarlierOneIsNotCalled)
{
    center.addObserver(&t.a, "x", [&](RefCounted*) {
        calls.push_back("a");
        // b is registered for this post but its turn hasn't come, so removing it here silences it.
        // This lets an observer tear down another one without a late call reaching it.
        center.removeAllObservers(&t.b);
    });
    center.addObserver(&t.b, "x", record("b"));
    center.addObserver(&t.c, "x", record("c"));
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost)
{
    center.addObserver(&t.a, "x", [&](RefCounted*) {
        calls.push_back("a");
        center.addObserver(&t.b, "x", record("b"));
    });
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // a tries to add b again here, but the pair exists since the first post, so b runs once.
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedAndAddedAgainDuringAPostIsNotCalledTwice)
{
    bool swapped = false;
    center.addObserver(&t.a, "x", [&](RefCounted*) {
        calls.push_back("a");
        // Without this guard the second post would swap b again, and the new registration would
        // again be too late to be called.
        if (!swapped) {
            swapped = true;
            center.removeObserver(&t.b, "x");
            // The new registration counts as added during the post, so neither the old nor the new
            // callback runs until the next one.
            center.addObserver(&t.b, "x", record("b again"));
        }
    });
    center.addObserver(&t.b, "x", record("b"));
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b again"}));
}

TEST_F(NotificationCenterTest, NestedPostsDeliverAndKeepTheOuterWalkIntact)
{
    center.addObserver(&t.a, "outer", [&](RefCounted*) {
        calls.push_back("outer a");
        center.post("inner");
    });
    center.addObserver(&t.b, "inner", [&](RefCounted*) {
        calls.push_back("inner b");
        // This removal happens in the inner post but affects the outer one, where c is still to
        // come. The outer walk must skip c and go on to b, giving outer a, inner b, outer b.
        center.removeAllObservers(&t.c);
    });
    center.addObserver(&t.c, "outer", record("outer c"));
    center.addObserver(&t.b, "outer", record("outer b"));
    center.post("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer a", "inner b", "outer b"}));
    EXPECT_FALSE(center.hasObserver(&t.c, "outer"));
}

TEST_F(NotificationCenterTest, ClearDuringAPostStopsTheRestOfIt)
{
    center.addObserver(&t.a, "x", [&](RefCounted*) {
        calls.push_back("a");
        // Empties the center mid-walk: b is not reached, and the second post below finds no
        // observers.
        center.clear();
    });
    center.addObserver(&t.b, "x", record("b"));
    center.post("x");
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

} // namespace
} // namespace zen
