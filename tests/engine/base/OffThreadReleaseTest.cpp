/*
 * Checks that objects given to OffThreadRelease are destroyed on some other thread in the order
 * they were handed over, and that waiting returns whether or not work is pending. A Witness notes
 * its own destruction in a Record owned by the test. The Record's where and order are plain
 * members written by the other thread, so a test may read them only after waitUntilReleased() has
 * returned.
 */
#include "engine/base/OffThreadRelease.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Witness {
    struct Record {
        std::atomic<int> destroyed{0};
        std::thread::id where;
        std::vector<int> order;
    };
    Record* record = nullptr;
    int number = 0;

    Witness(Record* r, int n) : record(r), number(n) {}
    // Clears the source's pointer, so a moved-from Witness reports nothing and its number is
    // recorded once, however often it is moved.
    Witness(Witness&& other) noexcept : record(other.record), number(other.number) { other.record = nullptr; }
    Witness& operator=(Witness&&) = delete;
    ~Witness()
    {
        if (record) {
            record->where = std::this_thread::get_id();
            record->order.push_back(number);
            ++record->destroyed;
        }
    }
};

} // namespace

TEST(OffThreadRelease, ObjectsAreDestroyedOnAnotherThreadInTheOrderTheyCame)
{
    Witness::Record record;
    for (int number = 0; number < 5; ++number) {
        zen::OffThreadRelease::release(Witness(&record, number));
    }
    zen::OffThreadRelease::waitUntilReleased();
    EXPECT_EQ(record.destroyed.load(), 5);
    EXPECT_NE(record.where, std::this_thread::get_id());
    EXPECT_EQ(record.order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(OffThreadRelease, WaitingWithNothingHandedOverReturnsAtOnce)
{
    zen::OffThreadRelease::waitUntilReleased();
    std::vector<unsigned char> big(1 << 20, 7);
    zen::OffThreadRelease::release(std::move(big));
    zen::OffThreadRelease::waitUntilReleased();
    zen::OffThreadRelease::waitUntilReleased();
}
