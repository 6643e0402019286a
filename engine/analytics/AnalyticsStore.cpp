/*
 * Keeps analytics events in a single SQLite table, written one row at a time and read back by
 * session and category. Open is the writing entry: it opens the file, checks its pages, prepares
 * the schema, and moves a damaged file aside to start a new one. OpenReadOnly only opens and
 * probes a file that exists. Append, Read and Count then work on the shared connection and return
 * an empty result when there is none. The object owns that connection, so it can be moved, and
 * Close may be called repeatedly.
 */
#include "engine/analytics/AnalyticsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

constexpr int SchemaVersion = 1;

// Run on each writable open, where IF NOT EXISTS leaves an existing table alone. AUTOINCREMENT
// keeps ids growing and never reuses one, which lets Read order by id.
constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS events ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                       "session_id TEXT NOT NULL,"
                                       "client_ts INTEGER NOT NULL,"
                                       "client_time TEXT NOT NULL,"
                                       "session_seconds REAL NOT NULL,"
                                       "category TEXT NOT NULL,"
                                       "event_id TEXT NOT NULL,"
                                       "fields TEXT NOT NULL,"
                                       "build TEXT NOT NULL,"
                                       "signature TEXT NOT NULL)";

// An empty parameter switches its filter off, so one statement serves all combinations. Newest
// rows come first so that LIMIT keeps the latest ones; Read turns them round.
constexpr const char* ReadSql =
    "SELECT id, session_id, client_ts, client_time, session_seconds, category, event_id,"
    " fields, build, signature FROM events"
    " WHERE (?1 = '' OR session_id = ?1) AND (?2 = '' OR category = ?2)"
    " ORDER BY id DESC LIMIT ?3";

constexpr const char* CountSql = "SELECT COUNT(*) FROM events"
                                 " WHERE (?1 = '' OR session_id = ?1) AND (?2 = '' OR category = ?2)";

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves a null statement, which callers test through operator bool before
    // binding. Finalising null does nothing, so the destructor needs no check.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            _stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _stmt != nullptr; }
    sqlite3_stmt* get() const { return _stmt; }
    // Parameter indexes start at 1, while the columns read below start at 0. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the string need not outlive the call.
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(_stmt, index, value); }
    int Step() { return sqlite3_step(_stmt); }
    std::string Text(int column) const {
        // The text is fetched before its byte count, because that call may convert the column and
        // so change its length. A NULL column becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Steps past any rows, since a statement has finished only when it reports SQLITE_DONE; any other
// end counts as failure.
bool Run(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement)
        return false;
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// Takes the first free number: with "a.corrupt-1" already there, "a" gets "a.corrupt-2". Earlier
// damaged files are thus not overwritten.
std::string AsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!FileSystem::Exists(candidate))
            return candidate;
    }
}

} // namespace

std::string AnalyticsStore::DefaultPath() {
    return FileSystem::Join(DataFolder::Path(), DefaultFileName);
}

AnalyticsStore::~AnalyticsStore() {
    Close();
}

// The source is left with a null connection, so its destructor does not close the one that moved
// here.
AnalyticsStore::AnalyticsStore(AnalyticsStore&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _path(std::move(other._path)) {}

AnalyticsStore& AnalyticsStore::operator=(AnalyticsStore&& other) noexcept {
    if (this != &other) {
        Close();
        _db = std::exchange(other._db, nullptr);
        _path = std::move(other._path);
    }
    return *this;
}

void AnalyticsStore::Close() {
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
}

bool AnalyticsStore::OpenFile(const std::string& path, bool readOnly) {
    Close();
    _path = path;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite usually hands back a connection even when opening fails. It supplies the message here
    // and still has to be closed; it is null only when memory ran out.
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        Log::Error("Analytics store \"{0}\" cannot be opened: {1}", path,
                   _db ? sqlite3_errmsg(_db) : "out of memory");
        Close();
        return false;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    return true;
}

bool AnalyticsStore::Prepare() {
    Statement version(_db, "PRAGMA user_version");
    if (!version || version.Step() != SQLITE_ROW)
        return false;
    // A new file reads 0, so it gets the table and then the number 1; a file at 1 needs no write
    // of the number; a file at 2 is refused before anything in it is changed.
    const int found = sqlite3_column_int(version.get(), 0);
    if (found > SchemaVersion) {
        Log::Error("Analytics store \"{0}\" was written by a newer build (schema {1}); it is kept as it is",
                   _path, found);
        return false;
    }
    if (!Run(_db, CreateTableSql))
        return false;
    // user_version cannot be bound; the value is this build's own constant.
    return found == SchemaVersion || Run(_db, "PRAGMA user_version = 1");
}

// SQLite reads pages lazily: a file with a sound header but damaged pages opens fine and then fails
// every insert that touches them. The check on open reads every page once, so such a file is caught
// while it can still be moved aside.
AnalyticsStore::Health AnalyticsStore::Check(std::string& reason) {
    // The low byte is the primary result code, the higher bits give detail: SQLITE_CORRUPT_INDEX
    // is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT. Only these two primary codes count as damage,
    // because damage makes Open move the file away.
    const auto failed = [&](int code) {
        reason = sqlite3_errmsg(_db);
        return (code & 0xFF) == SQLITE_NOTADB || (code & 0xFF) == SQLITE_CORRUPT ? Health::Damaged
                                                                                 : Health::Unreadable;
    };
    // The argument stops the check at the first problem. A sound file gives a single row, "ok";
    // any other text describes the damage.
    Statement check(_db, "PRAGMA quick_check(1)");
    if (!check)
        return failed(sqlite3_errcode(_db));
    const int rc = check.Step();
    if (rc != SQLITE_ROW)
        return failed(rc);
    const std::string result = check.Text(0);
    if (result == "ok")
        return Health::Sound;
    reason = Log::Escape(result);
    return Health::Damaged;
}

bool AnalyticsStore::Open(const std::string& path) {
    // Empty for a bare file name, which needs no folder created.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        FileSystem::CreateDirectories(folder);
    if (!OpenFile(path, false))
        return false;
    std::string reason;
    Health health = Check(reason);
    if (health == Health::Sound) {
        if (Prepare())
            return true;
        // Code and message belong to the connection, so they have to be read before Close gives it
        // up.
        const int code = sqlite3_errcode(_db) & 0xFF;
        reason = sqlite3_errmsg(_db);
        health = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Health::Damaged : Health::Unreadable;
    }
    // The file has to be closed before it can be moved. Check and Prepare have finalised their
    // statements by now, which sqlite3_close needs, as it refuses a connection with live ones.
    Close();
    // A failure that is not damage (a locked file, a disk that cannot be read) leaves the file be.
    if (health == Health::Unreadable) {
        Log::Error("Analytics store \"{0}\" cannot be prepared: {1}", path, reason);
        return false;
    }
    const std::string aside = AsideName(path);
    Log::Error("Analytics store \"{0}\" is damaged ({1}); moved to \"{2}\" and starting a new one", path,
               reason, aside);
    if (!FileSystem::Move(path, aside)) {
        Log::Error("Analytics store \"{0}\" could not be moved aside; analytics events are not stored", path);
        return false;
    }
    // A journal left beside the old file belongs to it: SQLite would play it back into the new one.
    for (const char* companion : {"-journal", "-wal", "-shm"})
        if (FileSystem::Exists(path + companion))
            FileSystem::Move(path + companion, aside + companion);
    // The path is free now, so this creates an empty file that needs no page check, only the
    // schema.
    if (OpenFile(path, false) && Prepare())
        return true;
    Log::Error("Analytics store \"{0}\" cannot be created: {1}", path,
               _db ? sqlite3_errmsg(_db) : "unknown error");
    Close();
    return false;
}

// Creates no file, changes no schema and moves nothing aside, so a store can be inspected without
// altering it. The check for existence gives a missing file its own message.
bool AnalyticsStore::OpenReadOnly(const std::string& path) {
    if (!FileSystem::Exists(path)) {
        Log::Error("Analytics store \"{0}\" does not exist", path);
        return false;
    }
    if (!OpenFile(path, true))
        return false;
    // Opening alone proves little, as SQLite reads the file only when first queried. This finds
    // both a file that is no database and one without the events table.
    Statement check(_db, "SELECT COUNT(*) FROM events");
    if (!check || check.Step() != SQLITE_ROW) {
        Log::Error("Analytics store \"{0}\" cannot be read: {1}", path, sqlite3_errmsg(_db));
        Close();
        return false;
    }
    return true;
}

// Returns the new row's id, or nothing when the store is closed or the write fails. With no
// transaction around it, each insert is committed by its own step.
std::optional<int64_t> AnalyticsStore::Append(const StoredEvent& event) {
    if (!_db)
        return std::nullopt;
    Statement insert(_db, "INSERT INTO events (session_id, client_ts, client_time, session_seconds, category,"
                          " event_id, fields, build, signature) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!insert) {
        Log::Error("Analytics store \"{0}\": cannot prepare an insert: {1}", _path, sqlite3_errmsg(_db));
        return std::nullopt;
    }
    insert.Bind(1, event.sessionId);
    insert.Bind(2, event.clientTimestamp);
    insert.Bind(3, event.clientTime);
    insert.Bind(4, event.sessionSeconds);
    insert.Bind(5, event.category);
    insert.Bind(6, event.eventId);
    insert.Bind(7, event.fields);
    insert.Bind(8, event.build);
    insert.Bind(9, event.signature);
    if (insert.Step() != SQLITE_DONE) {
        Log::Error("Analytics store \"{0}\": event \"{1}\" not written: {2}", _path, event.eventId,
                   sqlite3_errmsg(_db));
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(_db);
}

std::vector<StoredEvent> AnalyticsStore::Read(const EventQuery& query) const {
    std::vector<StoredEvent> rows;
    if (!_db)
        return rows;
    Statement select(_db, ReadSql);
    if (!select) {
        Log::Error("Analytics store \"{0}\": cannot prepare a query: {1}", _path, sqlite3_errmsg(_db));
        return rows;
    }
    select.Bind(1, query.sessionId);
    select.Bind(2, query.category);
    // SQLite takes a negative LIMIT as no limit, so any negative count returns all matching rows,
    // while 0 returns none.
    select.Bind(3, static_cast<int64_t>(query.last < 0 ? -1 : query.last));
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        StoredEvent e;
        e.id = sqlite3_column_int64(select.get(), 0);
        e.sessionId = select.Text(1);
        e.clientTimestamp = sqlite3_column_int64(select.get(), 2);
        e.clientTime = select.Text(3);
        e.sessionSeconds = sqlite3_column_double(select.get(), 4);
        e.category = select.Text(5);
        e.eventId = select.Text(6);
        e.fields = select.Text(7);
        e.build = select.Text(8);
        e.signature = select.Text(9);
        rows.push_back(std::move(e));
    }
    // Rows read before the failure are still returned, so a short result can also mean an error,
    // which is logged.
    if (rc != SQLITE_DONE)
        Log::Error("Analytics store \"{0}\": reading stopped: {1}", _path, sqlite3_errmsg(_db));
    // Back to oldest first: with ids 1 to 5 and a limit of 2, the query yields 5, 4 and the caller
    // gets 4, 5.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Ignores the query's limit: five matching rows count as 5 even when Read would return two. A
// closed store or a failed query also gives 0.
int64_t AnalyticsStore::Count(const EventQuery& query) const {
    if (!_db)
        return 0;
    Statement count(_db, CountSql);
    if (!count)
        return 0;
    count.Bind(1, query.sessionId);
    count.Bind(2, query.category);
    return count.Step() == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : 0;
}

} // namespace engine
