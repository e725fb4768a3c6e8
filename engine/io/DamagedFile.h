// Moving a damaged database out of the way: the file and SQLite's companions (-wal, -shm) are renamed to
// path + ".damaged-<seconds since 1970>" (with "-2", "-3"... when that name is taken), so that a fresh one can be
// started and the old bytes stay for whoever wants them. Any thread; the seconds are the engine clock's unless the
// caller keeps its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zen {

// The name the file now has, or nothing (with a log line) when it could not be moved.
std::optional<std::string> setDamagedFileAside(const std::string& path,
                                               std::optional<std::int64_t> seconds = std::nullopt);

} // namespace zen
