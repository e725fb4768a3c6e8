// Exactly-once credits. A delivery that pays the player (a pack the host sold, a coupon's grant) is known by an
// id: the desktop store's order, a journal entry for a host callback that carries no id, the coupon's code.
//
// The order of writes:
//   1. journal: the delivery and what it pays go into the journal file ("credit-journal.sqlite"), durable
//      before the host is answered (a host callback returns only after this; the desktop store's ledger is its
//      own journal, and a coupon request is journaled before it is sent);
//   2. apply: the balances and a marker for the delivery id change in one transaction of the player's store;
//      a delivery whose marker is there is not paid again;
//   3. acknowledge: only then is the delivery acknowledged (the journal entry dropped, the desktop ledger's
//      "called back" set, the host's consume). A journal entry's marker goes after the entry (a delivery whose
//      entry and marker are both gone was handled); an order's and a coupon's markers stay.
// At start (storage ready), entries still in the journal are applied once. A failed write stops the chain where
// it failed; the next start takes it up again from what is durable.
//
// The journal is thread-safe (host callbacks may come from any thread); apply and forget are main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CreditJournal {
public:
    struct Credit {
        int gems = 0;
        int coins = 0;
        int lives = 0;
        int level = 0;
        // Sets the starter-pack flag.
        bool starterPack = false;
        // A purchase: the player becomes a buyer (no more ads).
        bool purchase = false;
        bool operator==(const Credit&) const = default;
    };
    struct Entry {
        std::string id;
        // A credit to apply, or a coupon request waiting for its reply (then `code`).
        std::optional<Credit> credit;
        std::string couponCode;
    };
    enum class Applied { Now, Already, Failed };

    // The hex digits of a fresh id.
    static constexpr std::size_t kIdDigits = 16;

    CreditJournal() = delete;

    // A fresh id for a delivery that has none (a host callback).
    static std::string newId();

    // 1. Durable when true; false (logged) when the journal could not be written.
    static bool journal(const std::string& id, const Credit& credit);
    static bool journalCoupon(const std::string& id, const std::string& code);
    // Every entry still in the journal, oldest first.
    static std::vector<Entry> entries();
    // 3. The journal entry is dropped (true when it is gone durably).
    static bool drop(const std::string& id);

    // 2. Main thread: pays `credit` unless the marker of `id` is there, all in one transaction with the marker.
    static Applied apply(const std::string& id, const Credit& credit);
    static bool isApplied(const std::string& id);
    // 3. Main thread: the marker goes (once nothing can deliver the id again).
    static void forget(const std::string& id);

    // Tests and fuzzing: the journal at another file (empty: the writable folder's, opened on first use).
    static void reset(const std::string& path = {});
    // The store key of a delivery's marker.
    static std::string markerKey(const std::string& id);
};
