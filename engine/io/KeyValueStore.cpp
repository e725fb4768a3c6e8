/*
 * Keeps keys and byte values in one SQLite table, through three statements prepared at open and
 * reused by get, set and remove. The constructor opens the database, tries once more with a fresh
 * file if the old one is damaged, and closes the connection if that fails too; the null db then
 * sends get, set and remove to the map. Transactions share the connection and a depth counter with
 * their store, so they must end in the reverse order of their start and before the store goes. The
 * shared store is opened on first use.
 */
#include "engine/io/KeyValueStore.h"

#include <filesystem>
#include <map>
#include <system_error>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"
#include "engine/io/FileUtils.h"

namespace zen {
namespace {

constexpr const char* kSharedFileName = "settings.sqlite";
constexpr int kBusyTimeoutMs = 5000;
// WITHOUT ROWID stores the rows in the primary key's own tree, so a lookup by key needs no second
// search through a separate index.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM kv WHERE key = ?1";
// An existing key has its value replaced in place; excluded is the row the INSERT tried to add.
// The numbers ?1 and ?2 must match the indexes used by bindKey and set.
constexpr const char* kSetSql =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemoveSql = "DELETE FROM kv WHERE key = ?1";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Leaves a statement ready for its next use and releases its read snapshot, which would block checkpoints.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse()
    {
        // Reset comes first because SQLite refuses to bind on a statement that is still stepping.
        // Clearing then drops the pointers to the caller's key and bytes, which were bound without
        // a copy.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// Damaged makes the constructor move the file aside and try again; Failed leaves the file where it
// is and goes to memory mode.
enum class OpenOutcome { Opened, Damaged, Failed };

bool isDamage(int code)
{
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool bindKey(sqlite3_stmt* statement, const std::string& key)
{
    // SQLITE_STATIC means that SQLite keeps only the pointer, so the key must live until the
    // statement is reset. The callers' StatementUse ends before their key parameter does. The
    // length is passed, so a key may contain zero bytes.
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

} // namespace

struct KeyValueStore::Impl {
    std::string path;
    // Null means memory mode; the methods test this pointer, not a separate flag.
    sqlite3* db = nullptr;
    Statement getStatement;
    Statement setStatement;
    Statement removeStatement;
    // Holds the values only when no database could be opened.
    std::map<std::string, std::string> memory;
    // Set when open does not succeed, and read afterwards by the log lines of moveAside and the
    // constructor, when the connection is already closed.
    std::string lastError;
    // Open transactions; the outermost is a BEGIN IMMEDIATE, the inner ones savepoints.
    int transactionDepth = 0;

    OpenOutcome open();
    void close();
    OpenOutcome fail(int code)
    {
        // SQLite gives no handle when it cannot allocate one; the text then comes from the code
        // alone.
        lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return isDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }
    bool prepare(const char* sql, Statement& statement);
    bool execute(const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            return true;
        }
        log::error("key-value store: \"%s\" in \"%s\" failed: %s", sql.c_str(), path.c_str(), sqlite3_errmsg(db));
        return false;
    }
    int singleTextResult(const char* sql, std::string& text);
    bool moveAside();
    void logFailure(const char* operation, const std::string& key) const
    {
        // The message is that of the connection's latest call, so this must run before anything
        // else uses the connection, the reset in StatementUse included.
        log::error("key-value store: %s of \"%s\" in \"%s\" failed: %s", operation, key.c_str(), path.c_str(),
                   sqlite3_errmsg(db));
    }
};

bool KeyValueStore::Impl::prepare(const char* sql, Statement& statement)
{
    sqlite3_stmt* raw = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept and reused for long. On failure raw
    // is null, so the holder ends up empty.
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK;
}

// Runs a pragma and gives the first column of its first row; returns the SQLite code.
int KeyValueStore::Impl::singleTextResult(const char* sql, std::string& text)
{
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owns the statement from here on, so each return below finalizes it; the text is copied out
    // before that happens.
    const Statement statement(raw);
    if (prepared != SQLITE_OK) {
        return prepared;
    }
    const int code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        text = column ? column : "";
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

OpenOutcome KeyValueStore::Impl::open()
{
    // SQLite usually sets db even when opening fails, so the constructor has to call close after
    // any outcome but Opened.
    const int openCode = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openCode != SQLITE_OK) {
        return fail(openCode);
    }
    sqlite3_extended_result_codes(db, 1);
    // Set before the first query, so the checks and the schema below already wait for another
    // program's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string check;
    // SQLite reads the file lazily: a file that is not a database is typically noticed here, not
    // by sqlite3_open_v2. A sound file gives the single row "ok"; otherwise the first row
    // describes a problem.
    if (const int code = singleTextResult("PRAGMA quick_check", check); code != SQLITE_OK) {
        return fail(code);
    }
    if (check != "ok") {
        lastError = "quick check: " + check;
        return OpenOutcome::Damaged;
    }
    std::string mode;
    if (const int code = singleTextResult("PRAGMA journal_mode = WAL", mode); code != SQLITE_OK) {
        return fail(code);
    }
    if (mode != "wal") {
        log::warning("key-value store: \"%s\" stays in journal mode %s", path.c_str(), mode.c_str());
    }
    // With FULL, SQLite syncs the log at each commit, which is what makes a value durable when set
    // returns. The table must exist before the statements are prepared, since preparing against a
    // missing table fails.
    for (const char* sql : {"PRAGMA synchronous = FULL", kSchema}) {
        if (const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); code != SQLITE_OK) {
            return fail(code);
        }
    }
    if (!prepare(kGetSql, getStatement) || !prepare(kSetSql, setStatement) || !prepare(kRemoveSql, removeStatement)) {
        return fail(sqlite3_errcode(db));
    }
    return OpenOutcome::Opened;
}

void KeyValueStore::Impl::close()
{
    // Statements go before the connection: sqlite3_close_v2 would otherwise keep it, and the file,
    // open until the last one is finalized.
    getStatement.reset();
    setStatement.reset();
    removeStatement.reset();
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

bool KeyValueStore::Impl::moveAside()
{
    const std::optional<std::string> aside = setDamagedFileAside(path);
    if (!aside) {
        return false;
    }
    log::error("key-value store: \"%s\" was damaged (%s); moved it to \"%s\" and started a fresh store", path.c_str(),
               lastError.c_str(), aside->c_str());
    return true;
}

KeyValueStore::KeyValueStore(const std::string& path) : impl_(std::make_unique<Impl>())
{
    impl_->path = path;
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        // An error here is not reported by itself; without the folder, the open below fails and is
        // logged.
        std::filesystem::create_directories(folder, ignored);
    }

    OpenOutcome outcome = impl_->open();
    if (outcome == OpenOutcome::Damaged) {
        // The file has to be closed before it is renamed. There is one retry only: a second
        // Damaged, or a failed move, ends in memory mode.
        impl_->close();
        outcome = impl_->moveAside() ? impl_->open() : OpenOutcome::Failed;
    }
    if (outcome != OpenOutcome::Opened) {
        // Clears db, which switches the store to memory mode even if a handle had been opened.
        impl_->close();
        log::error("key-value store: cannot open \"%s\" (%s); values are kept in memory for this run", path.c_str(),
                   impl_->lastError.c_str());
    }
}

KeyValueStore::~KeyValueStore()
{
    impl_->close();
}

bool KeyValueStore::isPersistent() const
{
    return impl_->db != nullptr;
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const
{
    if (!impl_->db) {
        const auto found = impl_->memory.find(key);
        return found == impl_->memory.end() ? std::nullopt : std::optional(found->second);
    }
    const StatementUse use(impl_->getStatement.get());
    if (!bindKey(use.get(), key)) {
        impl_->logFailure("read", key);
        return std::nullopt;
    }
    const int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
        const int size = sqlite3_column_bytes(use.get(), 0);
        // SQLite returns a null pointer for a blob of zero length, so null with a row present is
        // an empty value, not a missing key. The bytes are copied before the statement is reset,
        // which would invalidate them.
        return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
    }
    if (code != SQLITE_DONE) {
        impl_->logFailure("read", key);
    }
    return std::nullopt;
}

bool KeyValueStore::set(const std::string& key, const std::string& bytes)
{
    // The value is kept, yet false is returned because it will not outlive this run.
    if (!impl_->db) {
        impl_->memory[key] = bytes;
        return false;
    }
    const StatementUse use(impl_->setStatement.get());
    // data() of an empty string is not null, so an empty value binds as an empty blob, not NULL.
    if (!bindKey(use.get(), key) ||
        sqlite3_bind_blob64(use.get(), 2, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(use.get()) != SQLITE_DONE) {
        impl_->logFailure("write", key);
        return false;
    }
    return true;
}

bool KeyValueStore::remove(const std::string& key)
{
    if (!impl_->db) {
        impl_->memory.erase(key);
        return false;
    }
    const StatementUse use(impl_->removeStatement.get());
    // A DELETE that matches no row also ends in SQLITE_DONE, so removing an absent key returns
    // true.
    if (!bindKey(use.get(), key) || sqlite3_step(use.get()) != SQLITE_DONE) {
        impl_->logFailure("removal", key);
        return false;
    }
    return true;
}

void KeyValueStore::setBusyTimeout(int milliseconds)
{
    if (impl_->db) {
        sqlite3_busy_timeout(impl_->db, milliseconds);
    }
}

bool KeyValueStore::inTransaction() const
{
    return impl_->transactionDepth > 0;
}

namespace {

std::string savepointName(int depth)
{
    // The depth makes the names differ between levels: the second open transaction is "nested2",
    // the third "nested3".
    return "nested" + std::to_string(depth);
}

} // namespace

// IMMEDIATE takes the write lock at the start, so a second writer waits (or fails) before any change is made
// instead of at commit, when the changes of this one would have to be taken back.
KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(store)
{
    Impl& impl = *store_.impl_;
    if (!impl.db) {
        return;
    }
    // The depth is raised only if the statement succeeds. From 0 the first transaction gets depth
    // 1 and BEGIN IMMEDIATE; one started inside it gets depth 2 and a savepoint.
    depth_ = impl.transactionDepth + 1;
    open_ = impl.execute(depth_ == 1 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(depth_));
    if (open_) {
        impl.transactionDepth = depth_;
    }
}

KeyValueStore::Transaction::~Transaction()
{
    if (!open_ || committed_) {
        return;
    }
    Impl& impl = *store_.impl_;
    if (depth_ == 1) {
        impl.execute("ROLLBACK");
    } else {
        const std::string name = savepointName(depth_);
        impl.execute("ROLLBACK TO " + name);
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; RELEASE
        // removes it.
        impl.execute("RELEASE " + name);
    }
    impl.transactionDepth = depth_ - 1;
}

bool KeyValueStore::Transaction::commit()
{
    // Covers memory mode and a begin that failed: no SQLite transaction belongs to this object.
    if (!open_) {
        return false;
    }
    if (committed_) {
        return true;
    }
    Impl& impl = *store_.impl_;
    const bool kept = impl.execute(depth_ == 1 ? std::string("COMMIT") : "RELEASE " + savepointName(depth_));
    if (!kept) {
        // A failed COMMIT may leave the transaction open; the destructor takes everything back.
        if (depth_ == 1 && sqlite3_get_autocommit(impl.db)) {
            open_ = false;
            impl.transactionDepth = 0;
        }
        return false;
    }
    committed_ = true;
    impl.transactionDepth = depth_ - 1;
    return true;
}

namespace {

struct SharedStore {
    std::unique_ptr<KeyValueStore> store;
    std::string path;
};

SharedStore& sharedStore()
{
    static SharedStore instance;
    return instance;
}

} // namespace

KeyValueStore& KeyValueStore::shared()
{
    SharedStore& shared = sharedStore();
    if (!shared.store) {
        // The path is chosen when the store is opened, so one given to resetShared takes effect at
        // the next call of shared.
        const std::string path =
            shared.path.empty() ? FileUtils::shared().writablePath() + "/" + kSharedFileName : shared.path;
        shared.store = std::make_unique<KeyValueStore>(path);
    }
    return *shared.store;
}

void KeyValueStore::resetShared(const std::string& path)
{
    SharedStore& shared = sharedStore();
    // Destroys the store and closes its file; references from shared and transactions on it must
    // not be used afterwards.
    shared.store.reset();
    shared.path = path;
}

} // namespace zen
