/*
 * Moves each order through a ledger row: placeOrder inserts it as open and queues its id, the
 * worker in run takes the ids in turn, and settle fixes the outcome, calls back and then marks the
 * row. The row, not the queue, survives a stop, so start refills the queue from the rows still
 * unmarked. One mutex guards the queue, the flags and the database; it is released during the
 * callback, which may therefore place further orders.
 */
#include "app/host/StoreService.h"

#include "engine/base/Log.h"
#include "game/meta/CurrencyInfo.h"
#include "game/meta/StoreProducts.h"

namespace {

// An order can have its outcome and still be owed its callback, so the two are stored apart;
// settled stays NULL until an outcome is written.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT, product TEXT NOT NULL,"
    " price TEXT NOT NULL, outcome TEXT NOT NULL, placed INTEGER NOT NULL, settled INTEGER,"
    " called_back INTEGER NOT NULL DEFAULT 0)";

// As a store localises prices for a player in the United States.
std::string dollars(int cents)
{
    // The cents are padded to two digits: 1905 gives US$19.05 and 499 gives US$4.99.
    const int rest = cents % 100;
    return "US$" + std::to_string(cents / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

StoreService::Outcome outcomeFromName(const std::string& name)
{
    for (const StoreService::Outcome outcome :
         {StoreService::Outcome::Completed, StoreService::Outcome::Failed, StoreService::Outcome::Cancelled}) {
        if (name == StoreService::outcomeName(outcome)) {
            return outcome;
        }
    }
    // Text that matches no final outcome reads as open, so settle decides such an order afresh.
    return StoreService::Outcome::Open;
}

} // namespace

std::vector<StoreService::Product> StoreService::products()
{
    std::vector<Product> all;
    for (const auto& packs : {CurrencyInfo::allPearlsInfo(), CurrencyInfo::allCoinsInfo()}) {
        for (const CurrencyInfo::CurrencyData& pack : packs) {
            all.push_back({CurrencyInfo::productIdFor(pack), dollars(pack.costCents)});
        }
    }
    all.push_back({kStarterPackProductId, dollars(CurrencyInfo::promoCost())});
    return all;
}

std::optional<StoreService::Mode> StoreService::modeFromText(const std::string& text)
{
    if (text == "complete") {
        return Mode::Complete;
    }
    if (text == "fail") {
        return Mode::Fail;
    }
    if (text == "cancel") {
        return Mode::Cancel;
    }
    return std::nullopt;
}

const char* StoreService::outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Open: return "open";
    case Outcome::Completed: return "completed";
    case Outcome::Failed: return "failed";
    case Outcome::Cancelled: return "cancelled";
    }
    return "open";
}

StoreService::StoreService(const std::string& ledgerPath, Mode mode, Clock now) :
    mode_(mode), now_(std::move(now)), database_(ledgerPath)
{
    database_.exec(kSchema);
}

StoreService::~StoreService()
{
    stop();
}

bool StoreService::start(Callback callback)
{
    if (!database_.isOpen()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) {
        return true;
    }
    callback_ = std::move(callback);
    stopping_ = false;
    // This also finds orders that have an outcome but no callback yet; sorting by id keeps the
    // sequence in which they were placed.
    SqliteFile::Query left = database_.query("SELECT id FROM orders WHERE called_back = 0 ORDER BY id");
    while (left.step()) {
        waiting_.push_back(left.number(0));
    }
    if (!waiting_.empty()) {
        zen::log::info("StoreService: %zu orders of an earlier run are settled now", waiting_.size());
    }
    worker_ = std::thread([this] { run(); });
    return true;
}

void StoreService::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            return;
        }
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without the mutex, because the worker needs it to finish its order. The callback must
    // not call stop: the worker would be waiting for itself.
    worker_.join();
    std::lock_guard lock(mutex_);
    // These ids are still unmarked in the ledger, so leaving them here would queue them twice at
    // the next start.
    waiting_.clear();
}

std::int64_t StoreService::placeOrder(const std::string& productId)
{
    // Stays empty for an unknown product, and settle turns an empty price into a failed order.
    std::string price;
    for (const Product& product : products()) {
        if (product.id == productId) {
            price = product.price;
        }
    }
    std::lock_guard lock(mutex_);
    if (!worker_.joinable() || stopping_) {
        zen::log::warning("StoreService: not running; the order of \"%s\" is not taken", productId.c_str());
        return 0;
    }
    if (!database_.run(database_.query("INSERT INTO orders (product, price, outcome, placed) VALUES (?1, ?2, ?3, ?4)")
                           .bind(productId)
                           .bind(price)
                           .bind(std::string(outcomeName(Outcome::Open)))
                           .bind(now_()))) {
        return 0;
    }
    const std::int64_t id = database_.lastInsertId();
    waiting_.push_back(id);
    changed_.notify_all();
    return id;
}

void StoreService::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        const std::int64_t id = waiting_.front();
        waiting_.pop_front();
        // Set under the same lock as the pop, so waitUntilSettled cannot see an empty queue and an
        // idle worker while this order is in hand.
        busy_ = true;
        lock.unlock();
        settle(id);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void StoreService::settle(std::int64_t id)
{
    std::optional<Order> settled;
    {
        std::lock_guard lock(mutex_);
        SqliteFile::Query found = database_.query("SELECT product, price, outcome FROM orders WHERE id = ?1");
        found.bind(id);
        if (!found.step()) {
            return;
        }
        Order order{id, found.text(0), found.text(1), outcomeFromName(found.text(2)), false};
        // An outcome already in the ledger is kept, even if mode_ differs in this run; only the
        // callback is still to come.
        if (order.outcome == Outcome::Open) {
            order.outcome = order.price.empty()     ? Outcome::Failed
                            : mode_ == Mode::Fail   ? Outcome::Failed
                            : mode_ == Mode::Cancel ? Outcome::Cancelled
                                                    : Outcome::Completed;
            database_.run(database_.query("UPDATE orders SET outcome = ?1, settled = ?2 WHERE id = ?3")
                              .bind(std::string(outcomeName(order.outcome)))
                              .bind(now_())
                              .bind(id));
        }
        settled = order;
    }
    zen::log::info("StoreService: order %lld of \"%s\" %s", static_cast<long long>(id), settled->productId.c_str(),
                   outcomeName(settled->outcome));
    if (callback_) {
        callback_(*settled);
    }
    std::lock_guard lock(mutex_);
    // Written after the callback returns, so a run that ends before this point leaves the order
    // for the next start to queue.
    database_.run(database_.query("UPDATE orders SET called_back = 1 WHERE id = ?1").bind(id));
}

void StoreService::waitUntilSettled()
{
    std::unique_lock lock(mutex_);
    // Must not be called from the callback, where busy_ stays true until settle returns.
    changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || !worker_.joinable(); });
}

std::vector<StoreService::Order> StoreService::ledger() const
{
    std::lock_guard lock(mutex_);
    std::vector<Order> orders;
    SqliteFile::Query query =
        database_.query("SELECT id, product, price, outcome, called_back FROM orders ORDER BY id");
    while (query.step()) {
        orders.push_back(
            {query.number(0), query.text(1), query.text(2), outcomeFromName(query.text(3)), query.number(4) != 0});
    }
    return orders;
}
