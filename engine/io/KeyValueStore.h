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

    // The store in the writable folder ("settings.sqlite"), opened on first use.
    static KeyValueStore& shared();
    // Tests: point the shared store at another file (empty: close it; reopened lazily).
    static void resetShared(const std::string& path = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
