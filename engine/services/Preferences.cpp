// The preferences store on SQLite. Writes wait in memory and reach the database in one transaction when the frame
// commits: the write lock is held only for the commit itself, and a commit that fails (another process holds the
// lock, the disk is full) is simply repeated at the next frame with the same keys.
#include "engine/services/Preferences.h"

#include "engine/core/Log.h"
#include "engine/services/StorageSync.h"
#include "engine/services/StoreRepair.h"
#include "engine/services/SystemClock.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <variant>
#include <vector>

#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine {
namespace {

// Marks the file as ours, so that another program's database at this path is told apart from an empty one.
constexpr int applicationId = 0x436F696C;  // "Coil"
constexpr int schemaVersion = 1;

std::string createSchema() {
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), "
        "value);"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        applicationId, schemaVersion);
}

constexpr const char* upsertSql =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The index of the alternative is the type stored in the database: 0 integer, 1 real, 2 text.
using Value = std::variant<int, float, std::string>;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Newer: a store of ours written by a later version of the game (a higher schema version, more columns).
enum class OpenStatus { Ready, Damaged, Failed, Newer };

struct OpenOutcome {
    OpenStatus status;
    std::string reason;
    int systemError = 0;  // errno behind a failure, when the system gave one
};

// Errors that mean the file's content is bad, as opposed to the file being out of reach (locked, no space, no
// permission), which is no reason to move it aside.
bool meansDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The cause in the system's words where there is one ("Read-only file system", "No space left on device"),
// which says more to a person than the step of the open that met it.
OpenOutcome failure(sqlite3* db, int code, std::string_view what) {
    const int system = db ? sqlite3_system_errno(db) : 0;
    std::string reason = system != 0 ? fmt::format("{}: {} ({})", what, std::strerror(system),
                                                   db ? sqlite3_errmsg(db) : sqlite3_errstr(code))
                                     : fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return {meansDamage(code) ? OpenStatus::Damaged : OpenStatus::Failed, std::move(reason), system};
}

Statement prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a query whose first row's first column is wanted (PRAGMA results, counts).
struct Scalar {
    int code = SQLITE_OK;
    std::optional<std::string> text;
};

Scalar scalar(sqlite3* db, const char* sql) {
    Scalar result;
    Statement statement = prepare(db, sql, result.code);
    if (result.code != SQLITE_OK) return result;
    result.code = sqlite3_step(statement.get());
    if (result.code == SQLITE_ROW) {
        result.text = columnText(statement.get(), 0);
        result.code = SQLITE_OK;
    } else if (result.code == SQLITE_DONE) {
        result.code = SQLITE_OK;
    }
    return result;
}

int toInt(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

float toFloat(double d) {
    // Out-of-range double-to-float conversion is undefined; give the infinity it stands for.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// The number the whole text spells, or nothing.
std::optional<double> parseNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (text.empty()) return std::nullopt;
    long long whole = 0;
    if (auto [ptr, ec] = std::from_chars(begin, end, whole); ec == std::errc() && ptr == end) {
        return static_cast<double>(whole);
    }
    double real = 0;
    if (auto [ptr, ec] = std::from_chars(begin, end, real); ec == std::errc() && ptr == end) return real;
    return std::nullopt;
}

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so that -0 replaces 0 and NaN is not written again and again.
        return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// The files SQLite keeps next to a database; a damaged database's companions go with it, since a stale
// write-ahead log or hot journal left behind would be replayed into the fresh database.
constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

struct Preferences::Impl {
    std::map<std::string, Value, std::less<>> values;
    // Keys written since the last successful commit; a failed commit leaves them here to be written again.
    std::set<std::string, std::less<>> pending;
    Database db;
    Statement upsert;  // declared after db: finalized before the database closes
    bool commitFailing = false;
    // Why the store cannot be written now (empty while it can): it plays from memory and keeps trying.
    std::string unsavedReason;
    // A store of a newer version of the game: read as far as understood, never written, never moved aside.
    bool newer = false;
    bool inMemoryOnly = false;
    int commitsSinceRetry = 0;
    // What the player is to be told once; taken by takeNotice().
    std::optional<std::string> notice;
    bool noticeGiven = false;

    void open(const std::filesystem::path& file, const Clock& clock);
    OpenOutcome tryOpen(const std::filesystem::path& file, bool loadValues);
    OpenOutcome checkContent(bool& fresh);
    OpenOutcome load();
    bool readWithoutWriting(const std::filesystem::path& file, std::string& error);
    bool loadFrom(const std::string& uri, int flags, std::string& error);
    void playUnsaved(const std::filesystem::path& file, const OpenOutcome& why);
    void tell(std::string text) {
        if (!noticeGiven && !notice) notice = std::move(text);
    }
    void set(std::string_view key, Value value);
    void commit(const std::filesystem::path& file);
    void retryOpening(const std::filesystem::path& file);
    bool writePending(std::string& error);
    const Value* find(std::string_view key) const {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

namespace {

// Why nothing can be written into the folder, as an errno: a read-only mount, a full disk, no permission; 0 when
// the folder itself looks writable. SQLite's own codes say only that a step failed.
int folderProblem(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return EROFS;
        if (disk.f_bavail == 0) return ENOSPC;
    }
    if (::access(folder.c_str(), W_OK) != 0) return errno;
    return 0;
}

// What the player reads in the toast: the system's words for the cause, or a general one.
std::string unsavedNotice(int systemError) {
    if (systemError == ENOSPC) return "Progress cannot be saved: the disk is full";
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM) {
        return "Progress cannot be saved: the data folder is read-only";
    }
    return "Progress cannot be saved: the data folder cannot be written";
}

}  // namespace

void Preferences::Impl::open(const std::filesystem::path& file, const Clock& clock) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);  // a failure shows when the file is opened
    }
    // A repair that a killed process left half done is finished before the store is looked at.
    StoreRepair::finishInterrupted(file, companionSuffixes);
    OpenOutcome outcome = tryOpen(file, true);
    if (outcome.status == OpenStatus::Newer) {
        newer = true;
        upsert.reset();
        db.reset();
        log::error(
            "the preferences database {} was made by a newer version of the game ({}); it is read as far as "
            "this version understands it and is not written to; progress is kept in memory only",
            file.string(), outcome.reason);
        tell("This progress comes from a newer version of the game: it is played, not saved");
        return;
    }
    if (outcome.status == OpenStatus::Damaged) {
        db.reset();
        values.clear();
        std::string moveError;
        const std::optional<std::filesystem::path> aside = StoreRepair::moveAside(file, companionSuffixes, clock,
                                                                                  moveError);
        if (!aside) {
            log::error(
                "the preferences database {} is damaged ({}) and could not be moved aside ({}); "
                "preferences are kept in memory only",
                file.string(), outcome.reason, moveError);
            unsavedReason = moveError;
            tell("Progress cannot be saved: its store is damaged");
            return;
        }
        log::error("the preferences database {} is damaged ({}); moved it to {} and starting with empty preferences",
                   file.string(), outcome.reason, aside->string());
        outcome = tryOpen(file, true);
        if (outcome.status == OpenStatus::Damaged) outcome.status = OpenStatus::Failed;  // not our file's fault now
    }
    if (outcome.status != OpenStatus::Ready) playUnsaved(file, outcome);
}

// The store can be read but not written (a read-only folder or disk, a full disk, no permission): the player's
// progress is read without writing a byte, the game plays from memory, and writing is tried again now and then.
void Preferences::Impl::playUnsaved(const std::filesystem::path& file, const OpenOutcome& given) {
    upsert.reset();
    db.reset();
    values.clear();
    OpenOutcome why = given;
    if (const int problem = folderProblem(file); problem != 0) {
        why.systemError = problem;
        why.reason = fmt::format("{}; {}", std::strerror(problem), given.reason);
    }
    unsavedReason = why.reason;
    std::string readError;
    const bool exists = pathTaken(file);
    if (exists && readWithoutWriting(file, readError)) {
        log::error(
            "cannot write the preferences database {} ({}); read the player's progress from it and playing "
            "from memory; saving is tried again as the game goes on",
            file.string(), why.reason);
    } else if (exists) {
        values.clear();
        log::error("cannot open the preferences database {} ({}; reading it: {}); preferences are kept in memory only",
                   file.string(), why.reason, readError);
    } else {
        log::error("cannot open the preferences database {} ({}); preferences are kept in memory only", file.string(),
                   why.reason);
    }
    tell(unsavedNotice(why.systemError));
}

bool Preferences::Impl::loadFrom(const std::string& uri, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    Database reader(raw);
    if (opened != SQLITE_OK) {
        error = failure(reader.get(), opened, "open").reason;
        return false;
    }
    sqlite3_extended_result_codes(reader.get(), 1);
    sqlite3_db_config(reader.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::swap(db, reader);  // checkContent and load work on db
    bool fresh = false;
    OpenOutcome outcome = checkContent(fresh);
    if (outcome.status == OpenStatus::Ready || outcome.status == OpenStatus::Newer) {
        if (outcome.status == OpenStatus::Newer) newer = true;
        if (!fresh) outcome = load();
    }
    std::swap(db, reader);
    if (outcome.status != OpenStatus::Ready && !(newer && outcome.status == OpenStatus::Newer)) {
        error = outcome.reason;
        return false;
    }
    return true;
}

bool Preferences::Impl::readWithoutWriting(const std::filesystem::path& file, std::string& error) {
    // Read-only in place first: that sees the write-ahead log as well, where the newest values may be.
    if (loadFrom("file:" + file.string() + "?mode=ro", SQLITE_OPEN_READONLY, error)) return true;
    // Where even that needs a write (the log's index cannot be made on a read-only or full disk), a copy of the
    // database and its log in a temporary folder is read instead: the original is never touched.
    for (const std::filesystem::path& base :
         {std::filesystem::temp_directory_path(), std::filesystem::path("/dev/shm")}) {
        std::string pattern = (base / "coil-arena-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) continue;
        const std::filesystem::path copyFolder = pattern;
        const std::filesystem::path copy = copyFolder / file.filename();
        std::error_code ec;
        bool copied = std::filesystem::copy_file(file, copy, ec);
        for (const char* suffix : {"-wal"}) {
            if (copied && pathTaken(withSuffix(file, suffix))) {
                copied = std::filesystem::copy_file(withSuffix(file, suffix), withSuffix(copy, suffix), ec);
            }
        }
        std::string copyError;
        const bool read = copied && loadFrom("file:" + copy.string(), SQLITE_OPEN_READWRITE, copyError);
        std::filesystem::remove_all(copyFolder, ec);
        if (read) return true;
        if (!copied) continue;  // no room in this temporary folder: the next one
        error = copyError;
        return false;
    }
    return false;
}

void Preferences::Impl::retryOpening(const std::filesystem::path& file) {
    // About every five seconds at 60 frames a second, and only while there is something to store.
    constexpr int commitsBetweenTries = 300;
    if (pending.empty() || ++commitsSinceRetry < commitsBetweenTries) return;
    commitsSinceRetry = 0;
    if (!pathTaken(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path())) return;
    // The values in memory are the newest: nothing is read, only the keys changed since the start are written.
    const OpenOutcome outcome = tryOpen(file, false);
    if (outcome.status == OpenStatus::Ready) {
        log::info("the preferences database {} can be written again ({} changed values to store)", file.string(),
                  pending.size());
        unsavedReason.clear();
        return;
    }
    upsert.reset();
    db.reset();
}

OpenOutcome Preferences::Impl::tryOpen(const std::filesystem::path& file, bool loadValues) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);  // SQLite hands out a handle even when opening fails; it must be closed all the same
    if (opened != SQLITE_OK) return failure(db.get(), opened, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    // Until the file is known to be ours, closing must not write into it (no checkpoint of someone's log).
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another instance of the game may be in the middle of a commit; opening may wait for it a moment.
    sqlite3_busy_timeout(db.get(), 2000);

    bool fresh = false;
    OpenOutcome checked = checkContent(fresh);
    if (checked.status == OpenStatus::Newer) {
        // Read, through this connection, as far as the rows have our columns; nothing is ever written.
        if (loadValues && load().status != OpenStatus::Ready) values.clear();
        return checked;
    }
    if (checked.status != OpenStatus::Ready) return checked;
    if (!fresh && loadValues) {
        if (OpenOutcome loaded = load(); loaded.status != OpenStatus::Ready) return loaded;
    }

    // Write-ahead logging: a commit is one append to the log, and a process killed at any moment leaves the
    // committed frames readable. FULL sync makes a commit survive a power cut as well; commits are rare. (Where
    // the folder is copied after each commit, a rollback journal instead: see StorageSync::journalMode.)
    const std::string_view journal = StorageSync::journalMode();
    const Scalar mode = scalar(db.get(), fmt::format("PRAGMA journal_mode = {}", journal).c_str());
    if (mode.code != SQLITE_OK) return failure(db.get(), mode.code, "journal mode");
    if (mode.text != journal)
        return {OpenStatus::Failed, fmt::format("journal mode stays {}", mode.text.value_or("?"))};
    if (const Scalar sync = scalar(db.get(), "PRAGMA synchronous = FULL"); sync.code != SQLITE_OK) {
        return failure(db.get(), sync.code, "synchronous");
    }
    if (fresh) {
        char* message = nullptr;
        const int created = sqlite3_exec(db.get(), createSchema().c_str(), nullptr, nullptr, &message);
        if (created != SQLITE_OK) {
            std::string reason = fmt::format("create: {}", message ? message : sqlite3_errstr(created));
            sqlite3_free(message);
            if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return {OpenStatus::Failed, reason};
        }
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) return {OpenStatus::Failed, "the file is read-only"};

    int code = SQLITE_OK;
    upsert = prepare(db.get(), upsertSql, code);
    if (code != SQLITE_OK) return failure(db.get(), code, "prepare");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // During play a busy database is retried at the next frame instead of stalling this one.
    sqlite3_busy_timeout(db.get(), 0);
    return {OpenStatus::Ready, {}};
}

OpenOutcome Preferences::Impl::checkContent(bool& fresh) {
    const Scalar check = scalar(db.get(), "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return failure(db.get(), check.code, "quick_check");
    if (check.text != "ok") {
        std::string finding = check.text.value_or("no result");
        std::replace(finding.begin(), finding.end(), '\n', ' ');  // the log takes one line
        return {OpenStatus::Damaged, fmt::format("quick_check: {}", finding)};
    }

    const Scalar objects = scalar(db.get(), "SELECT count(*) FROM sqlite_schema");
    const Scalar application = scalar(db.get(), "PRAGMA application_id");
    const Scalar version = scalar(db.get(), "PRAGMA user_version");
    for (const Scalar* s : {&objects, &application, &version}) {
        if (s->code != SQLITE_OK) return failure(db.get(), s->code, "schema");
    }
    if (objects.text == "0" && application.text == "0" && version.text == "0") {
        fresh = true;  // a new file, or an empty one
        return {OpenStatus::Ready, {}};
    }
    if (application.text != std::to_string(applicationId)) {
        return {OpenStatus::Damaged,
                fmt::format("not a preferences database: application id {}", application.text.value_or("?"))};
    }
    const std::optional<double> storedVersion = parseNumber(version.text.value_or(""));
    if (storedVersion && *storedVersion > schemaVersion) {
        return {OpenStatus::Newer,
                fmt::format("schema version {}, this version knows {}", version.text.value_or("?"), schemaVersion)};
    }
    if (version.text != std::to_string(schemaVersion)) {
        return {OpenStatus::Damaged,
                fmt::format("schema version {}, expected {}", version.text.value_or("?"), schemaVersion)};
    }
    int code = SQLITE_OK;
    Statement columns = prepare(db.get(), "SELECT name, type FROM pragma_table_info('preferences') ORDER BY cid", code);
    if (code != SQLITE_OK) return failure(db.get(), code, "schema");
    std::vector<std::string> found;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        found.push_back(columnText(columns.get(), 0) + " " + columnText(columns.get(), 1));
    }
    if (code != SQLITE_DONE) return failure(db.get(), code, "schema");
    const std::vector<std::string> ours{"key TEXT", "type INTEGER", "value "};
    if (found.size() < ours.size() || !std::equal(ours.begin(), ours.end(), found.begin())) {
        return {OpenStatus::Damaged, "wrong schema: no preferences table of the expected columns"};
    }
    // Our columns and more: a later version added to the table without telling us by its version number.
    if (found.size() > ours.size()) {
        return {OpenStatus::Newer,
                fmt::format("the preferences table has {} columns, this version knows {}", found.size(), ours.size())};
    }
    return {OpenStatus::Ready, {}};
}

OpenOutcome Preferences::Impl::load() {
    int code = SQLITE_OK;
    Statement rows = prepare(db.get(), "SELECT key, type, value FROM preferences", code);
    if (code != SQLITE_OK) return failure(db.get(), code, "read");
    int unreadable = 0;
    std::string firstUnreadable;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = columnText(rows.get(), 0);
        const int storage = sqlite3_column_type(rows.get(), 2);
        std::optional<Value> value;
        switch (sqlite3_column_int(rows.get(), 1)) {
            case 0: {
                const sqlite3_int64 i = sqlite3_column_int64(rows.get(), 2);
                if (storage == SQLITE_INTEGER && i >= std::numeric_limits<int>::min() &&
                    i <= std::numeric_limits<int>::max()) {
                    value = static_cast<int>(i);
                }
                break;
            }
            case 1:
                // SQLite stores a NaN as NULL.
                if (storage == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
                if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                    value = toFloat(sqlite3_column_double(rows.get(), 2));
                }
                break;
            case 2:
                if (storage == SQLITE_TEXT) value = columnText(rows.get(), 2);
                break;
            default: break;
        }
        if (value) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else if (unreadable++ == 0) {
            firstUnreadable = std::move(key);
        }
    }
    if (code != SQLITE_DONE) {
        values.clear();
        return failure(db.get(), code, "read");
    }
    if (unreadable > 0) {
        log::error(
            "the preferences database has {} entries of an unknown type or value (first: key \"{}\"); "
            "they read as absent",
            unreadable, firstUnreadable);
    }
    return {OpenStatus::Ready, {}};
}

void Preferences::Impl::set(std::string_view key, Value value) {
    const auto it = values.find(key);
    if (it != values.end()) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    // Kept for a later commit while the store is writable or may become so again.
    if (db || !unsavedReason.empty()) pending.emplace(key);
}

bool Preferences::Impl::writePending(std::string& error) {
    for (const std::string& key : pending) {
        const Value& value = values.find(key)->second;
        sqlite3_stmt* s = upsert.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isnan(*f)) {
                sqlite3_bind_null(s, 3);
            } else {
                sqlite3_bind_double(s, 3, *f);
            }
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        const int code = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (code != SQLITE_DONE) {
            error = sqlite3_errmsg(db.get());
            return false;
        }
    }
    return true;
}

void Preferences::Impl::commit(const std::filesystem::path& file) {
    if (!db && !unsavedReason.empty()) retryOpening(file);
    if (!db) {
        if (unsavedReason.empty()) pending.clear();  // a store in memory has nowhere to write; the values stay
        return;
    }
    if (pending.empty()) return;
    std::string error;
    bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = sqlite3_errmsg(db.get());
    ok = ok && writePending(error);
    if (ok && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        ok = false;
    }
    if (ok) {
        pending.clear();
        if (commitFailing) log::info("the preferences are saved to {} again", file.string());
        commitFailing = false;
        StorageSync::written();
        return;
    }
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // One line per run of failures, not one per frame; the writes stay pending and are tried again.
    if (!commitFailing) {
        int system = sqlite3_system_errno(db.get());
        if (system == 0) system = folderProblem(file);
        log::error("cannot save the preferences to {} ({}{}); trying again at the next frame", file.string(), error,
                   system != 0 ? fmt::format(": {}", std::strerror(system)) : std::string());
        // Another instance holding the lock a moment is no news for the player; a disk that refuses is.
        if (system != 0) tell(unsavedNotice(system));
    }
    commitFailing = true;
}

Preferences::Preferences(std::filesystem::path file) : Preferences(std::move(file), SystemClock()) {}

Preferences::Preferences(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), impl_(std::make_unique<Impl>()) {
    impl_->open(file_, clock);
}

Preferences::Preferences(InMemory) : impl_(std::make_unique<Impl>()) { impl_->inMemoryOnly = true; }

std::unique_ptr<Preferences> Preferences::inMemory() {
    return std::unique_ptr<Preferences>(new Preferences(InMemory{}));
}

Preferences::~Preferences() { impl_->commit(file_); }

int Preferences::getInt(std::string_view key) const {
    const Value* value = impl_->find(key);
    if (!value) return 0;
    if (const int* i = std::get_if<int>(value)) return *i;
    if (const float* f = std::get_if<float>(value)) return toInt(*f);
    return toInt(parseNumber(std::get<std::string>(*value)).value_or(0.0));
}

float Preferences::getFloat(std::string_view key) const {
    const Value* value = impl_->find(key);
    if (!value) return 0.0f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    if (const float* f = std::get_if<float>(value)) return *f;
    return toFloat(parseNumber(std::get<std::string>(*value)).value_or(0.0));
}

std::string Preferences::getString(std::string_view key) const {
    const Value* value = impl_->find(key);
    if (!value) return {};
    if (const int* i = std::get_if<int>(value)) return fmt::format("{}", *i);
    if (const float* f = std::get_if<float>(value)) return fmt::format("{}", *f);
    return std::get<std::string>(*value);
}

bool Preferences::hasKey(std::string_view key) const { return impl_->find(key) != nullptr; }

void Preferences::setInt(std::string_view key, int value) { impl_->set(key, value); }

void Preferences::setFloat(std::string_view key, float value) { impl_->set(key, value); }

void Preferences::setString(std::string_view key, std::string_view value) { impl_->set(key, std::string(value)); }

void Preferences::save() { impl_->commit(file_); }

void Preferences::commitFrame() { impl_->commit(file_); }

bool Preferences::isPersistent() const { return impl_->db != nullptr; }

bool Preferences::isNewerVersion() const { return impl_->newer; }

const std::string& Preferences::unsavedReason() const { return impl_->unsavedReason; }

std::optional<std::string> Preferences::takeNotice() {
    std::optional<std::string> notice = std::move(impl_->notice);
    impl_->notice.reset();
    if (notice) impl_->noticeGiven = true;
    return notice;
}

}  // namespace engine
