#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One row of the analytics store: what happened, in which session, and when.
struct StoredEvent {
    int64_t id = 0;
    std::string sessionId;
    int64_t clientTimestamp = 0; // Unix seconds
    std::string clientTime;      // local "YYYY-MM-DDTHH:MM:SS"
    double sessionSeconds = 0.0; // engine clock since the session started
    std::string category;        // "progression", "design", "ads", "impression", "session_start", ...
    std::string eventId;         // "Start:World:12:Phase", a design event's name, ...
    std::string fields;          // JSON object of custom fields
    std::string build;
    std::string signature; // HMAC-SHA256 of the payload under the game's secret key, hex
};

// Which rows to read: empty filters match everything; `last` keeps only the newest rows.
struct EventQuery {
    std::string sessionId;
    std::string category;
    int last = -1;
};

// The offline queue of the analytics and attribution services: an SQLite database in the data folder.
// Every statement is prepared with bound parameters. A file that is not a database, or one whose pages
// fail the consistency check on open, is moved aside (with an error naming it) and a fresh one is
// started, so a damaged file never stops the game.
class AnalyticsStore {
public:
    static constexpr const char* DefaultFileName = "analytics.db";
    // The store in the data folder.
    static std::string DefaultPath();

    AnalyticsStore() = default;
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;
    AnalyticsStore(AnalyticsStore&& other) noexcept;
    AnalyticsStore& operator=(AnalyticsStore&& other) noexcept;

    // Opens (creating it when missing) for writing. False, with an error in the log, when it cannot.
    bool Open(const std::string& path);
    // Opens an existing store without changing it (the dump tool). False when missing or unreadable.
    bool OpenReadOnly(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }

    // The new row's id, or nullopt (logged) when it could not be written.
    std::optional<int64_t> Append(const StoredEvent& event);
    std::vector<StoredEvent> Read(const EventQuery& query = {}) const;
    int64_t Count(const EventQuery& query = {}) const;

private:
    bool Prepare();
    enum class Health { Sound, Damaged, Unreadable };
    // Runs SQLite's consistency check; `reason` says what is wrong when the file is not sound.
    Health Check(std::string& reason);
    bool OpenFile(const std::string& path, bool readOnly);

    sqlite3* _db = nullptr;
    std::string _path;
};

} // namespace engine
