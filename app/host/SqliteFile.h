// A SQLite database file for the desktop services (the store's ledger, the social service's gifts, the coupon
// codes): opened with its folder made, written through at once, and used through small prepared statements.
// Not thread-safe by itself: each service guards its file with its own mutex.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteFile {
public:
    // A statement with its parameters bound, run to its end by step() calls.
    class Query {
    public:
        Query(Query&&) noexcept;
        ~Query();
        Query& bind(const std::string& text);
        Query& bind(std::int64_t number);
        // True while a row is there to read.
        bool step();
        std::string text(int column) const;
        std::int64_t number(int column) const;
        bool ok() const { return ok_; }

    private:
        friend class SqliteFile;
        Query(sqlite3* database, const std::string& sql);
        sqlite3* database_;
        sqlite3_stmt* statement_ = nullptr;
        int nextParameter_ = 1;
        bool ok_ = false;
    };

    // What to do with a file that is not a database or fails SQLite's quick check: keep it (the caller decides),
    // or move it aside (DamagedFile) with a log line and start a fresh one.
    enum class OnDamage { Keep, SetAside };

    explicit SqliteFile(const std::string& path, OnDamage onDamage = OnDamage::Keep);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return database_ != nullptr; }
    // True when the open file reads as a sound database.
    bool passesQuickCheck();
    const std::string& path() const { return path_; }

    // One or more statements without parameters; false with a log line on failure.
    bool exec(const std::string& sql);
    Query query(const std::string& sql);
    // Runs a statement that returns no rows; false with a log line on failure.
    bool run(Query& query);
    // Rows changed by the last statement.
    int changes() const;
    std::int64_t lastInsertId() const;

private:
    bool open();
    void close();

    std::string path_;
    sqlite3* database_ = nullptr;
};
