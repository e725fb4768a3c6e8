// The desktop's store: takes an order for a product, records it in a SQLite ledger, settles it on a worker thread
// (completed, or failed or cancelled when the store is set to) and calls back for it until the game acknowledges
// it. An order is claimed (open to settled) by one atomic update, so that two stores on one ledger never both
// settle it; an order whose claim could not be written stays open and is tried at the next start. "Called back"
// is written only by acknowledge(), after the game has recorded what it was told: an order settled but not
// acknowledged is called back for again at the next start (the game pays it once, by its delivery id).
// A ledger SQLite cannot read is moved aside and a fresh one started, with the old one's unacknowledged orders
// when they can be read. Thread-safe; the callback runs on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
        // Unique across ledgers: the ledger's own id and the order's.
        std::string deliveryId;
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
    // The game recorded the order: it is not called back for again. False (logged) when the ledger could not
    // be written; the order is then called back for at the next start.
    bool acknowledge(std::int64_t id);
    // No order waits, is being settled, or was called back for without an acknowledgement.
    bool idle() const;
    // The ledger's id, part of every delivery id.
    const std::string& ledgerId() const { return ledgerId_; }

    std::vector<Order> ledger() const;

private:
    void run();
    void settle(std::int64_t id);
    // Opens the ledger, setting a damaged one aside; the ledger id is read or made.
    void openLedger();
    std::string deliveryIdOf(std::int64_t id) const;

    Mode mode_;
    Clock now_;
    Callback callback_;
    mutable std::mutex mutex_;
    std::string path_;
    std::unique_ptr<SqliteFile> database_;
    std::string ledgerId_;
    std::set<std::int64_t> unacknowledged_;
    std::condition_variable changed_;
    std::deque<std::int64_t> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
