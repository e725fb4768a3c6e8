// The key-value store of settings: the bytes of a key, durable when set returns.
// SQLite in the writable folder; a damaged file is moved aside and a fresh store started. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zen {

class KeyValueStore {
public:
    // Opens (or creates) the store at path, creating its folder if needed. A file that is not a database
    // or fails SQLite's quick check is renamed to path + ".damaged-<seconds>" (with its journal files) and
    // a fresh store started. Never fails: if even a fresh file cannot be opened the store keeps values in
    // memory for this run and logs it.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<std::string> get(const std::string& key) const;
    // False (and a log line) when the value could not be made durable; in memory mode (logged once at
    // open) the value is kept for this run and set returns false.
    bool set(const std::string& key, const std::string& bytes);
    // True when the key is gone (or was never there) durably.
    bool remove(const std::string& key);
    // False when values live only in memory.
    bool isPersistent() const;
    // How long a write waits for another program's lock before it fails (5 s unless changed).
    void setBusyTimeout(int milliseconds);
    // True while a Transaction on this store is open.
    bool inTransaction() const;

    // Groups every set and remove made while it is open into one SQLite transaction: after commit all of them
    // are durable, after a failed commit or without one none of them is. Inside it, set and remove report
    // whether the change joined the transaction; get sees the changes made so far. Transactions nest: an inner
    // one is a savepoint, made durable only by the outermost commit; an inner one left without commit takes
    // back only its own changes. In memory mode a transaction groups nothing and commit returns false.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store = shared());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False (and a log line) when the changes could not be made durable; they are then taken back. An
        // inner transaction's commit only keeps its changes for the outer one.
        bool commit();

    private:
        KeyValueStore& store_;
        int depth_ = 0;
        bool open_ = false;
        bool committed_ = false;
    };

    // The store in the writable folder ("settings.sqlite"), opened on first use.
    static KeyValueStore& shared();
    // Tests: point the shared store at another file (empty: close it; reopened lazily).
    static void resetShared(const std::string& path = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
