// The key-value store of settings: the bytes of a key, durable when set returns.
// SQLite in the writable folder; a damaged file is moved aside and a fresh store started.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zen {

class KeyValueStore {
public:
    // Opens (or creates) the store at path. Never fails: if even a fresh file cannot be opened the
    // store keeps values in memory for this run and logs it.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<std::string> get(const std::string& key) const;
    // False (and a log line) when the value could not be made durable.
    bool set(const std::string& key, const std::string& bytes);
    bool remove(const std::string& key);

    // The store in the writable folder ("settings.sqlite"), opened on first use.
    static KeyValueStore& shared();
    // Tests: point the shared store at another file (empty: close it; reopened lazily).
    static void resetShared(const std::string& path = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
