/*
 * Wraps one SQLite connection and the statements prepared on it. The constructor opens the file
 * and, with SetAside, checks it and may replace it with a fresh one; when opening fails, database_
 * stays null and isOpen() is false. A Query carries its own ok flag: the first prepare, bind or
 * step that fails clears it and later binds and steps do nothing, so a chain of calls can be
 * checked once at its end. Queries must be destroyed before their file, because sqlite3_close()
 * refuses while a statement is left.
 */
#include "app/host/SqliteFile.h"

#include <filesystem>
#include <optional>
#include <utility>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

SqliteFile::SqliteFile(const std::string& path, OnDamage onDamage) : path_(path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // A failed open is not taken for damage, so the file is then left where it is.
    if (!open() || onDamage == OnDamage::Keep || passesQuickCheck()) {
        return;
    }
    // The connection must let go of the file before it is moved. If the move fails, the object
    // stays closed.
    close();
    if (const std::optional<std::string> aside = zen::setDamagedFileAside(path_)) {
        zen::log::error("SqliteFile: %s was damaged; moved it to %s and started a fresh one", path_.c_str(),
                        aside->c_str());
        open();
    }
}

SqliteFile::~SqliteFile()
{
    close();
}

bool SqliteFile::open()
{
    if (sqlite3_open_v2(path_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        zen::log::error("SqliteFile: cannot open %s: %s", path_.c_str(),
                        database_ ? sqlite3_errmsg(database_) : "out of memory");
        // SQLite usually hands out a connection even when opening fails; it must be closed, but
        // only after its message was read.
        close();
        return false;
    }
    sqlite3_busy_timeout(database_, kBusyTimeoutMs);
    exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
    return true;
}

bool SqliteFile::passesQuickCheck()
{
    sqlite3_stmt* statement = nullptr;
    bool sound = false;
    if (sqlite3_prepare_v2(database_, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sound = result && std::string(result) == "ok";
    }
    sqlite3_finalize(statement);
    return sound;
}

void SqliteFile::close()
{
    sqlite3_close(database_);
    database_ = nullptr;
}

bool SqliteFile::exec(const std::string& sql)
{
    if (!database_) {
        return false;
    }
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        zen::log::error("SqliteFile: %s: %s", path_.c_str(), message ? message : "failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

SqliteFile::Query SqliteFile::query(const std::string& sql)
{
    return Query(database_, sql);
}

bool SqliteFile::run(Query& query)
{
    if (!query.ok()) {
        return false;
    }
    // step() returns false both at the end and on an error, so ok() has to tell the two apart.
    query.step();
    return query.ok();
}

int SqliteFile::changes() const
{
    return database_ ? sqlite3_changes(database_) : 0;
}

std::int64_t SqliteFile::lastInsertId() const
{
    return database_ ? sqlite3_last_insert_rowid(database_) : 0;
}

SqliteFile::Query::Query(sqlite3* database, const std::string& sql) : database_(database)
{
    ok_ = database_ && sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement_, nullptr) == SQLITE_OK;
    if (!ok_ && database_) {
        zen::log::error("SqliteFile: cannot prepare \"%s\": %s", sql.c_str(), sqlite3_errmsg(database_));
    }
}

// The source is left with a null statement, which sqlite3_finalize() ignores, so the statement is
// freed once.
SqliteFile::Query::Query(Query&& other) noexcept :
    database_(other.database_), statement_(std::exchange(other.statement_, nullptr)),
    nextParameter_(other.nextParameter_), ok_(other.ok_)
{}

SqliteFile::Query::~Query()
{
    sqlite3_finalize(statement_);
}

SqliteFile::Query& SqliteFile::Query::bind(const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed. Parameters
    // fill ?1, ?2 and so on in the order of the bind() calls.
    ok_ = ok_ && sqlite3_bind_text64(statement_, nextParameter_++, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8) == SQLITE_OK;
    return *this;
}

SqliteFile::Query& SqliteFile::Query::bind(std::int64_t number)
{
    ok_ = ok_ && sqlite3_bind_int64(statement_, nextParameter_++, number) == SQLITE_OK;
    return *this;
}

bool SqliteFile::Query::step()
{
    if (!ok_) {
        return false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        zen::log::error("SqliteFile: %s", sqlite3_errmsg(database_));
        ok_ = false;
    }
    return false;
}

// Valid only after step() returned true. NULL reads as an empty text.
std::string SqliteFile::Query::text(int column) const
{
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value ? std::string(reinterpret_cast<const char*>(value),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

std::int64_t SqliteFile::Query::number(int column) const
{
    return sqlite3_column_int64(statement_, column);
}
