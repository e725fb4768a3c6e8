/*
 * Plays the part of a store's billing: orders are written to a SQLite ledger, and one worker
 * thread settles them in turn and reports them through a callback. placeOrder() stores the row,
 * queues its id and wakes run(), which hands it to settle(). An order counts as open business
 * until acknowledge() marks it called back, and start() queues whatever an earlier run left
 * unmarked. mutex_ guards the queue and the running store's database calls, but is released around
 * the callback, so that the callback can call acknowledge().
 */
#include "app/host/StoreService.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/DamagedFile.h"
#include "game/meta/CurrencyInfo.h"
#include "game/meta/StoreProducts.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT, product TEXT NOT NULL,"
    " price TEXT NOT NULL, outcome TEXT NOT NULL, placed INTEGER NOT NULL, settled INTEGER,"
    " called_back INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS ledger (id TEXT NOT NULL)";

// What a ledger that can be read says of itself.
bool readable(SqliteFile& file)
{
    // The schema is part of the test: a file in which the tables cannot be made is handled as
    // damaged too.
    return file.passesQuickCheck() && file.exec(kSchema);
}

// The unacknowledged orders of a damaged ledger, as far as they can be read, and its id.
struct Rescued {
    std::string ledgerId;
    std::vector<std::vector<std::string>> orders; // id, product, price, outcome, placed
    bool complete = false;
};
// The two queries end with this function, as they must: openLedger() closes the file next, and
// SQLite does not close a connection that still has statements.
Rescued rescue(SqliteFile& damaged)
{
    Rescued rescued;
    SqliteFile::Query id = damaged.query("SELECT id FROM ledger LIMIT 1");
    if (id.ok() && id.step()) {
        rescued.ledgerId = id.text(0);
    }
    SqliteFile::Query open =
        damaged.query("SELECT id, product, price, outcome, placed FROM orders WHERE called_back = 0 ORDER BY id");
    if (!open.ok()) {
        return rescued;
    }
    while (open.step()) {
        rescued.orders.push_back({open.text(0), open.text(1), open.text(2), open.text(3), open.text(4)});
    }
    // The loop also ends at the first unreadable row. Only ok() shows whether the list is whole or
    // just its readable beginning.
    rescued.complete = open.ok();
    return rescued;
}

// As a store localises prices for a player in the United States.
std::string dollars(int cents)
{
    // 499 cents give "US$4.99"; 1005 give a rest of 5, which needs the extra zero for "US$10.05".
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
    // An unknown word reads as Open, but settle() cannot claim such an order, because its UPDATE
    // looks for the word 'open' itself; the order is left unsettled.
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

// These words are stored in the ledger, read back by outcomeFromName() and, for "open", repeated
// in the SQL of settle(). Changing one would cut off the rows already written.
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
    mode_(mode), now_(std::move(now)), path_(ledgerPath)
{
    openLedger();
}

void StoreService::openLedger()
{
    // Opened with the default Keep, so that a damaged file stays in place until its orders have
    // been read.
    database_ = std::make_unique<SqliteFile>(path_);
    if (database_->isOpen() && !readable(*database_)) {
        Rescued rescued = rescue(*database_);
        database_.reset();
        const std::optional<std::string> movedTo = zen::setDamagedFileAside(path_, now_());
        if (!movedTo) {
            zen::log::error("StoreService: the damaged ledger %s cannot be moved aside", path_.c_str());
            // database_ is null from here on, so start() returns false and no orders are taken.
            return;
        }
        const std::string& aside = *movedTo;
        database_ = std::make_unique<SqliteFile>(path_);
        if (!database_->isOpen() || !database_->exec(kSchema)) {
            database_.reset();
            return;
        }
        if (!rescued.ledgerId.empty()) {
            // The old id is kept so that rescued orders have the same delivery ids as before the
            // damage.
            database_->run(database_->query("INSERT INTO ledger (id) VALUES (?1)").bind(rescued.ledgerId));
        }
        for (const std::vector<std::string>& order : rescued.orders) {
            // The order keeps its number, which is also part of its delivery id. The values were
            // read as texts, hence the casts; called_back falls to its default 0, so start() will
            // queue the order.
            database_->run(database_
                               ->query("INSERT INTO orders (id, product, price, outcome, placed) VALUES "
                                       "(CAST(?1 AS INTEGER), ?2, ?3, ?4, CAST(?5 AS INTEGER))")
                               .bind(order[0])
                               .bind(order[1])
                               .bind(order[2])
                               .bind(order[3])
                               .bind(order[4]));
        }
        if (rescued.complete) {
            zen::log::warning("StoreService: the ledger was damaged; set aside as %s, a fresh one started with its "
                              "%zu unacknowledged orders",
                              aside.c_str(), rescued.orders.size());
        } else {
            zen::log::error("StoreService: the ledger was damaged; set aside as %s, a fresh one started; its open "
                            "orders could not be read (%zu kept)",
                            aside.c_str(), rescued.orders.size());
        }
    }
    if (!database_ || !database_->isOpen()) {
        return;
    }
    SqliteFile::Query id = database_->query("SELECT id FROM ledger LIMIT 1");
    if (id.step()) {
        ledgerId_ = id.text(0);
        return;
    }
    // A ledger without an id gets a random one, so order 1 of a fresh ledger does not share its
    // delivery id with order 1 of another.
    ledgerId_ = zen::randomHex(16);
    database_->run(database_->query("INSERT INTO ledger (id) VALUES (?1)").bind(ledgerId_));
}

std::string StoreService::deliveryIdOf(std::int64_t id) const
{
    return "order:" + ledgerId_ + ":" + std::to_string(id);
}

StoreService::~StoreService()
{
    // Destroying a std::thread that is still joinable would end the program.
    stop();
}

bool StoreService::start(Callback callback)
{
    if (!database_ || !database_->isOpen()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // A second start() while running changes nothing; the first callback stays in use.
    if (worker_.joinable()) {
        return true;
    }
    callback_ = std::move(callback);
    stopping_ = false;
    // This takes in orders that were settled but never acknowledged. settle() keeps their recorded
    // outcome and only calls back again.
    SqliteFile::Query left = database_->query("SELECT id FROM orders WHERE called_back = 0 ORDER BY id");
    while (left.step()) {
        waiting_.push_back(left.number(0));
    }
    if (!waiting_.empty()) {
        zen::log::info("StoreService: %zu orders of an earlier run are settled now", waiting_.size());
    }
    // run() begins by locking mutex_, so the worker waits until start() has returned.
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
    // Joined without the lock, because the worker needs it to see stopping_ and leave. For the
    // same reason stop() must not be called from the callback: the worker would be joining itself.
    worker_.join();
    std::lock_guard lock(mutex_);
    // Only the lists in memory are dropped; the rows remain for the next start().
    waiting_.clear();
    unacknowledged_.clear();
}

std::int64_t StoreService::placeOrder(const std::string& productId)
{
    // An id that is not on sale leaves the price empty. The order is taken all the same, and
    // settle() makes it Failed.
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
    // The row is written before the id is queued, so the worker finds it, and an order whose id
    // was returned is already in the ledger.
    if (!database_->run(database_->query("INSERT INTO orders (product, price, outcome, placed) VALUES (?1, ?2, ?3, ?4)")
                            .bind(productId)
                            .bind(price)
                            .bind(std::string(outcomeName(Outcome::Open)))
                            .bind(now_()))) {
        return 0;
    }
    const std::int64_t id = database_->lastInsertId();
    waiting_.push_back(id);
    changed_.notify_all();
    return id;
}

void StoreService::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        // The condition is tested before waiting, so a notification sent while the worker was busy
        // is not lost. Stopping comes first, even with orders still queued.
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        const std::int64_t id = waiting_.front();
        waiting_.pop_front();
        // Covers the time when the id has left the queue but is not settled yet; without it idle()
        // and waitUntilSettled() could report too early.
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
        const auto read = [&]() -> std::optional<Order> {
            SqliteFile::Query found = database_->query("SELECT product, price, outcome FROM orders WHERE id = ?1");
            found.bind(id);
            if (!found.step()) {
                return std::nullopt;
            }
            return Order{id, found.text(0), found.text(1), outcomeFromName(found.text(2)), false, deliveryIdOf(id)};
        };
        settled = read();
        if (!settled) {
            return;
        }
        if (settled->outcome == Outcome::Open) {
            // A missing price outweighs the mode: an unknown product fails even in Complete mode.
            const Outcome outcome = settled->price.empty()  ? Outcome::Failed
                                    : mode_ == Mode::Fail   ? Outcome::Failed
                                    : mode_ == Mode::Cancel ? Outcome::Cancelled
                                                            : Outcome::Completed;
            // The claim: only the store whose update moves the order out of "open" settles it.
            SqliteFile::Query claim =
                database_->query("UPDATE orders SET outcome = ?1, settled = ?2 WHERE id = ?3 AND outcome = 'open'");
            claim.bind(std::string(outcomeName(outcome))).bind(now_()).bind(id);
            if (!database_->run(claim)) {
                zen::log::warning("StoreService: order %lld could not be settled; it stays open for the next start",
                                  static_cast<long long>(id));
                return;
            }
            if (database_->changes() == 1) {
                settled->outcome = outcome;
            } else {
                settled = read(); // another store settled it meanwhile
                if (!settled || settled->outcome == Outcome::Open) {
                    return;
                }
            }
        }
        // Noted before the callback runs. Afterwards would be too late: an acknowledge() from
        // inside the callback would find nothing to erase, and idle() would stay false.
        unacknowledged_.insert(id);
    }
    zen::log::info("StoreService: order %lld of \"%s\" %s", static_cast<long long>(id), settled->productId.c_str(),
                   outcomeName(settled->outcome));
    if (callback_) {
        callback_(*settled);
    }
}

// The id leaves the set even when the update fails, so idle() can be true while the row is still
// unmarked. The next start then calls back a second time with the same delivery id. An id that is
// not in the ledger also returns true, as updating no row is no error.
bool StoreService::acknowledge(std::int64_t id)
{
    std::lock_guard lock(mutex_);
    unacknowledged_.erase(id);
    if (!database_ || !database_->run(database_->query("UPDATE orders SET called_back = 1 WHERE id = ?1").bind(id))) {
        zen::log::warning("StoreService: order %lld was not marked called back; it is called back for at the next "
                          "start",
                          static_cast<long long>(id));
        return false;
    }
    return true;
}

bool StoreService::idle() const
{
    std::lock_guard lock(mutex_);
    return waiting_.empty() && !busy_ && unacknowledged_.empty();
}

// Unlike idle(), this does not wait for acknowledgements, and it returns at once when no worker
// was started. Called from the callback it would never return, since busy_ stays set until the
// callback is done.
void StoreService::waitUntilSettled()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || !worker_.joinable(); });
}

// Lists settled and acknowledged orders too, oldest first; without a database the list is empty.
std::vector<StoreService::Order> StoreService::ledger() const
{
    std::lock_guard lock(mutex_);
    std::vector<Order> orders;
    if (!database_) {
        return orders;
    }
    SqliteFile::Query query =
        database_->query("SELECT id, product, price, outcome, called_back FROM orders ORDER BY id");
    while (query.step()) {
        orders.push_back({query.number(0), query.text(1), query.text(2), outcomeFromName(query.text(3)),
                          query.number(4) != 0, deliveryIdOf(query.number(0))});
    }
    return orders;
}
