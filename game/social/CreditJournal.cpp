/*
 * Keeps two records in two stores: a list of open deliveries in the journal file, and one marker
 * per paid delivery in the player's store. Adding or dropping an entry reads the whole list,
 * changes it and writes it back under the journal's mutex. Applying a credit touches only the
 * player's store, where balances and marker share a transaction. Callers journal first, apply next
 * and drop the entry last, so a stop in between leaves either an entry to retry or a marker that
 * blocks a second payment.
 */
#include "game/social/CreditJournal.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"

namespace {

constexpr const char* kJournalFile = "credit-journal.sqlite";
constexpr const char* kEntriesKey = "entries";
constexpr const char* kMarkerPrefix = "zamboraCreditApplied:";

// The mutex guards both the path and the store, so it must be held before the store is opened or
// used.
struct Journal {
    std::mutex mutex;
    std::string path;
    std::unique_ptr<zen::KeyValueStore> store;

    // Opened on first use, so a path set beforehand is respected. An empty path means the default
    // file in the writable folder.
    zen::KeyValueStore& open()
    {
        if (!store) {
            store = std::make_unique<zen::KeyValueStore>(
                path.empty() ? zen::FileUtils::shared().writablePath() + "/" + kJournalFile : path);
        }
        return *store;
    }
};

Journal& journalFile()
{
    // A local static is initialized once even when several threads make the first call together.
    static Journal journal;
    return journal;
}

std::string encode(const CreditJournal::Credit& c)
{
    std::ostringstream out;
    // Gems come before coins here, and decode reads the fields in the same order. A purchase of 50
    // gems and 3 lives is written as "50,0,3,0,0,1".
    out << c.gems << ',' << c.coins << ',' << c.lives << ',' << c.level << ',' << int(c.starterPack) << ','
        << int(c.purchase);
    return out.str();
}

std::optional<CreditJournal::Credit> decode(const std::string& text)
{
    CreditJournal::Credit c;
    int starter = 0, purchase = 0;
    char a = 0, b = 0, d = 0, e = 0, f = 0;
    std::istringstream in(text);
    // The separators are read as characters and compared afterwards, so a missing field or another
    // delimiter rejects the entry. Negative amounts are rejected as well, since a credit may only
    // add.
    if (!(in >> c.gems >> a >> c.coins >> b >> c.lives >> d >> c.level >> e >> starter >> f >> purchase) || a != ',' ||
        b != ',' || d != ',' || e != ',' || f != ',' || c.gems < 0 || c.coins < 0 || c.lives < 0 || c.level < 0) {
        return std::nullopt;
    }
    c.starterPack = starter != 0;
    c.purchase = purchase != 0;
    return c;
}

// One line per entry: id, kind ("credit" or "coupon"), what it holds; tab-separated.
std::vector<CreditJournal::Entry> parse(const std::string& text)
{
    std::vector<CreditJournal::Entry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find('\t');
        // When the first tab is missing, the second search is skipped and the result is also npos,
        // so one check covers both.
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) {
            zen::log::warning("CreditJournal: an unreadable entry skipped");
            continue;
        }
        CreditJournal::Entry entry{line.substr(0, first), std::nullopt, {}};
        const std::string kind = line.substr(first + 1, second - first - 1);
        const std::string rest = line.substr(second + 1);
        if (kind == "credit") {
            entry.credit = decode(rest);
        } else if (kind == "coupon") {
            entry.couponCode = rest;
        }
        // An unknown kind and an undecodable credit both end here, with neither a credit nor a
        // coupon code set.
        if (entry.id.empty() || (!entry.credit && entry.couponCode.empty())) {
            zen::log::warning("CreditJournal: an unreadable entry skipped");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string write(const std::vector<CreditJournal::Entry>& entries)
{
    std::string text;
    for (const CreditJournal::Entry& entry : entries) {
        text += entry.id + '\t' + (entry.credit ? "credit\t" + encode(*entry.credit) : "coupon\t" + entry.couponCode) +
                '\n';
    }
    return text;
}

// Tabs and line breaks separate the journal's fields and entries, so text holding them would break
// the list apart. The unsigned type matters: bytes of UTF-8 letters would be negative as signed
// characters and be taken for control characters.
bool plain(const std::string& text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20; });
}

bool add(CreditJournal::Entry entry)
{
    if (!plain(entry.id) || (!entry.credit && !plain(entry.couponCode))) {
        zen::log::warning("CreditJournal: a delivery without a plain id is not journaled");
        return false;
    }
    Journal& journal = journalFile();
    // The lock spans reading and writing. Otherwise two host threads could start from the same
    // list and the later write would lose the other's entry.
    std::lock_guard lock(journal.mutex);
    zen::KeyValueStore& store = journal.open();
    std::vector<CreditJournal::Entry> entries = parse(store.get(kEntriesKey).value_or(""));
    // An entry with the same id is replaced, not doubled, and the new one goes to the end of the
    // list.
    std::erase_if(entries, [&](const CreditJournal::Entry& e) { return e.id == entry.id; });
    // Copied because the entry is moved into the list before the error message needs its id.
    const std::string id = entry.id;
    entries.push_back(std::move(entry));
    if (!store.set(kEntriesKey, write(entries))) {
        zen::log::error("CreditJournal: delivery %s could not be journaled", id.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string CreditJournal::newId()
{
    return "host-" + zen::randomHex(kIdDigits);
}

bool CreditJournal::journal(const std::string& id, const Credit& credit)
{
    return add({id, credit, {}});
}

bool CreditJournal::journalCoupon(const std::string& id, const std::string& code)
{
    return add({id, std::nullopt, code});
}

std::vector<CreditJournal::Entry> CreditJournal::entries()
{
    Journal& journal = journalFile();
    std::lock_guard lock(journal.mutex);
    return parse(journal.open().get(kEntriesKey).value_or(""));
}

bool CreditJournal::drop(const std::string& id)
{
    Journal& journal = journalFile();
    std::lock_guard lock(journal.mutex);
    zen::KeyValueStore& store = journal.open();
    std::vector<Entry> entries = parse(store.get(kEntriesKey).value_or(""));
    const std::size_t before = entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.id == id; });
    // An id that is not in the list counts as dropped and causes no write.
    return entries.size() == before || store.set(kEntriesKey, write(entries));
}

std::string CreditJournal::markerKey(const std::string& id)
{
    return kMarkerPrefix + id;
}

bool CreditJournal::isApplied(const std::string& id)
{
    // The marker's presence decides, not its value. It lies in the player's store, next to the
    // balances it vouches for.
    return zen::KeyValueStore::shared().get(markerKey(id)).has_value();
}

CreditJournal::Applied CreditJournal::apply(const std::string& id, const Credit& credit)
{
    if (isApplied(id)) {
        zen::log::info("CreditJournal: delivery %s was paid already", id.c_str());
        return Applied::Already;
    }
    zen::KeyValueStore& store = zen::KeyValueStore::shared();
    // Opened before the first balance changes, so that all the changes and the marker are
    // committed together.
    zen::KeyValueStore::Transaction transaction(store);
    if (!store.isPersistent()) {
        zen::log::warning("CreditJournal: the store keeps values in memory only; delivery %s is paid for this run",
                          id.c_str());
    } else if (!store.inTransaction()) {
        // Without a transaction, a stop between a balance and the marker could lead to a second
        // payment, so nothing is paid yet.
        zen::log::error("CreditJournal: the store is busy; delivery %s is tried again", id.c_str());
        return Applied::Failed;
    }
    if (credit.gems > 0) {
        Economy::incrementHardCurrencyCount(credit.gems);
    }
    if (credit.coins > 0) {
        Economy::incrementSoftCurrencyCount(credit.coins);
    }
    if (credit.lives > 0) {
        Economy::incrementEnergyCount(credit.lives);
    }
    if (credit.level > 0) {
        // A level past the last one opens everything up to the last. The credit itself keeps the
        // larger number.
        Level::handleCouponLevelNumber(std::min(credit.level, Level::kLastLevel));
    }
    if (credit.starterPack) {
        PersistHelper::persistData(PersistKeys::kStarterPackBought, PersistKeys::kStarterPackBoughtValue);
    }
    if (credit.purchase) {
        Economy::userCompletedFirstPurchase();
    }
    const bool marked = store.set(markerKey(id), "1");
    // A store in memory has nothing to commit, so the payment counts as made for this run.
    if (!store.isPersistent()) {
        return Applied::Now;
    }
    // The commit is not attempted when the marker could not be set, since balances saved without
    // it would be paid again on the next try.
    if (!marked || !transaction.commit()) {
        zen::log::error("CreditJournal: delivery %s could not be paid durably; it is tried again", id.c_str());
        return Applied::Failed;
    }
    return Applied::Now;
}

void CreditJournal::forget(const std::string& id)
{
    zen::KeyValueStore::shared().remove(markerKey(id));
}

void CreditJournal::reset(const std::string& path)
{
    Journal& journal = journalFile();
    std::lock_guard lock(journal.mutex);
    // Closing the store makes the next use open the file at the new path.
    journal.store.reset();
    journal.path = path;
}
