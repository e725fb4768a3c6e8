// The desktop's store: takes an order for a product, records it in a SQLite ledger, settles it on a worker thread
// (completed, or failed or cancelled when the store is set to) and calls back exactly once per order. An order an
// earlier run took but did not call back for is settled and called back for at the next start. Thread-safe; the
// callback runs on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/host/SqliteFile.h"

class StoreService {
public:
    using Clock = std::function<std::int64_t()>;

    // How orders end: as a player who pays, one whose payment fails, or one who cancels.
    enum class Mode { Complete, Fail, Cancel };

    enum class Outcome { Open, Completed, Failed, Cancelled };
    struct Order {
        std::int64_t id = 0;
        std::string productId;
        std::string price;
        Outcome outcome = Outcome::Open;
        bool calledBack = false;
    };
    using Callback = std::function<void(const Order&)>;

    struct Product {
        std::string id;
        std::string price;
    };
    // Every product the game sells, with the price text the store shows.
    static std::vector<Product> products();
    // "complete", "fail" or "cancel".
    static std::optional<Mode> modeFromText(const std::string& text);
    static const char* outcomeName(Outcome outcome);

    StoreService(const std::string& ledgerPath, Mode mode, Clock now);
    ~StoreService();
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // Settles what an earlier run left open, then takes orders. False when the ledger cannot be opened.
    bool start(Callback callback);
    // Waits for the order being settled; orders not yet settled stay open in the ledger for the next start.
    void stop();

    // The order's id, or 0 (logged) when the store is not running or the ledger cannot be written. An unknown
    // product is recorded and fails.
    std::int64_t placeOrder(const std::string& productId);
    // Blocks until every order placed so far has been called back for (tests).
    void waitUntilSettled();

    std::vector<Order> ledger() const;

private:
    void run();
    void settle(std::int64_t id);

    Mode mode_;
    Clock now_;
    Callback callback_;
    mutable std::mutex mutex_;
    mutable SqliteFile database_;
    std::condition_variable changed_;
    std::deque<std::int64_t> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
