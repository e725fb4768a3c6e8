/*
 * Renames a damaged database and whichever SQLite companions exist to one shared free name, the
 * main file first, and gives up at the first rename that fails.
 */
#include "engine/io/DamagedFile.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace zen {
namespace {

// SQLite keeps these next to the database; they belong to it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm"};

// Looks at the link itself, so even a dangling symlink counts as a taken name.
bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string freeAsideName(const std::string& path, std::int64_t seconds)
{
    const std::string base = path + ".damaged-" + std::to_string(seconds);
    std::string candidate = base;
    for (int n = 2; fileExists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

std::optional<std::string> setDamagedFileAside(const std::string& path, std::optional<std::int64_t> seconds)
{
    // The name is chosen once, before the loop, so the set stays matched: "a.db" becomes
    // "a.db.damaged-100" and its log "a.db.damaged-100-wal", where SQLite looks for it.
    const std::string aside = freeAsideName(path, seconds.value_or(Clock::current().wallSeconds()));
    for (const char* suffix : kCompanionSuffixes) {
        const std::string from = path + suffix;
        if (!fileExists(from)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(from, aside + suffix, error);
        if (error) {
            log::error("files: cannot move damaged \"%s\" aside: %s", from.c_str(), error.message().c_str());
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace zen
