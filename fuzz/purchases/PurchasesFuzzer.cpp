// The purchase protocol under any order of events. Each input byte is one event: a pack callback of the host
// (journaled, queued), a store order completed and delivered (again and again), its acknowledgement failing, the
// queue drained, the player's store locked by another program, a credit applied just before a crash, a crash
// (the queue lost) followed by a start (the journal recovered, unacknowledged orders delivered again). The
// invariant: the balances never exceed the first-run balances plus what was bought, and after a last clean
// start they equal it: every purchase paid exactly once.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/social/CreditJournal.h"
#include "game/social/HostEvents.h"
#include "game/social/Purchases.h"

namespace {

std::filesystem::path folder;

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

struct Product {
    const char* id;
    int gems;
    int coins;
};
constexpr Product kProducts[] = {{"dadaza50gems", 50, 0},
                                 {"dadaza130gems", 130, 0},
                                 {"dadaza16000coins", 0, 16000},
                                 {"playzrstarterpack", 200, 25000}};

// What the desktop store's ledger would hold: completed orders, acknowledged or not.
struct Order {
    const Product* product;
    bool acknowledged = false;
};

class Run {
public:
    void event(std::uint8_t byte)
    {
        const int argument = byte >> 3;
        switch (byte & 7) {
        case 0: hostPack(kProducts[argument % 4]); break;
        case 1: completeOrder(argument % 4); break;
        case 2: deliver(argument % 8, (argument & 8) == 0); break;
        case 3: zen::MainThreadQueue::shared().drain(); break;
        case 4: lock(!locked()); break;
        case 5: applyBeforeCrash(); break;
        default: crashAndStart(); break;
        }
        require(Economy::getHardCurrencyCount() <= 50 + boughtGems_);
        require(Economy::getSoftCurrencyCount() <= 2000 + boughtCoins_);
    }

    // The last clean start: unlocked, every delivery made good.
    void finish()
    {
        lock(false);
        crashAndStart();
        for (auto& [id, order] : orders_) {
            if (!order.acknowledged) {
                deliver(id, true);
            }
        }
        zen::MainThreadQueue::shared().drain();
        require(Economy::getHardCurrencyCount() == 50 + boughtGems_);
        require(Economy::getSoftCurrencyCount() == 2000 + boughtCoins_);
        require(CreditJournal::entries().empty());
    }

    ~Run() { lock(false); }

private:
    void buy(const Product& product)
    {
        boughtGems_ += product.gems;
        boughtCoins_ += product.coins;
    }
    void hostPack(const Product& product)
    {
        buy(product);
        if (product.gems && product.coins) {
            HostEvents::starterPackPurchased();
        } else if (product.gems) {
            HostEvents::hardCurrencyPurchased(product.gems);
        } else {
            HostEvents::softCurrencyPurchased(product.coins);
        }
    }
    void completeOrder(int product)
    {
        const int id = static_cast<int>(orders_.size());
        if (id < 8) {
            orders_[id] = {&kProducts[product]};
            buy(kProducts[product]);
        }
    }
    void deliver(int id, bool acknowledgementTaken)
    {
        const auto found = orders_.find(id);
        if (found == orders_.end()) {
            return;
        }
        Order* order = &found->second;
        HostEvents::orderCompleted("order:fuzz:" + std::to_string(id), order->product->id,
                                   [order, acknowledgementTaken] {
                                       order->acknowledged = order->acknowledged || acknowledgementTaken;
                                       return acknowledgementTaken;
                                   });
    }
    // Killed right after a credit was stored, before its journal entry went.
    void applyBeforeCrash()
    {
        const std::vector<CreditJournal::Entry> entries = CreditJournal::entries();
        if (!entries.empty() && entries.front().credit) {
            CreditJournal::apply(entries.front().id, *entries.front().credit);
        }
        crashAndStart();
    }
    void crashAndStart()
    {
        zen::MainThreadQueue::shared().clear();
        HostEvents::waitForStorage();
        Economy::initialize();
        HostEvents::storageReady();
        for (auto& [id, order] : orders_) {
            if (!order.acknowledged) {
                deliver(id, true);
            }
        }
    }
    bool locked() const { return other_ != nullptr; }
    void lock(bool on)
    {
        if (on && !other_) {
            sqlite3_open((folder / "settings.sqlite").c_str(), &other_);
            sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        } else if (!on && other_) {
            sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other_);
            other_ = nullptr;
        }
    }

    std::map<int, Order> orders_;
    std::int64_t boughtGems_ = 0;
    std::int64_t boughtCoins_ = 0;
    sqlite3* other_ = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::log::setSink([](zen::LogLevel, const std::string&) {});
    folder = std::filesystem::temp_directory_path() / ("zambora-fuzz-purchases-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    zen::KeyValueStore::resetShared((folder / "settings.sqlite").string());
    zen::KeyValueStore::shared().setBusyTimeout(0);
    CreditJournal::reset((folder / "credit-journal.sqlite").string());
    zen::MainThreadQueue::shared().clear();
    Purchases::reset();
    PersistHelper::initialize();
    Economy::initialize();
    {
        Run run;
        for (std::size_t i = 0; i < size && i < 64; ++i) {
            run.event(data[i]);
        }
        run.finish();
    }
    zen::MainThreadQueue::shared().clear();
    return 0;
}
