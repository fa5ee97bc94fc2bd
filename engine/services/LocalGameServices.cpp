/*
 * Keeps leaderboard scores and a history of runs in SQLite, and answers sign-in and score reports
 * through queued callbacks. authenticate and reportScore only queue work; update runs it in order,
 * so a score is checked and written at delivery, not at the call. The run history and the queries
 * skip that queue and need no sign-in: they go to the database at once and give their result
 * directly. The constructor settles on a file or an in-memory database, and the later methods work
 * the same on either.
 */
#include "engine/services/LocalGameServices.h"

#include "engine/core/Log.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/services/StorageSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

constexpr int kApplicationId = 0x436F696C;  // "Coil": tells our database apart from another program's
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))";
constexpr const char* kRunsSchema =
    "CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, mode TEXT NOT NULL, "
    "score INTEGER NOT NULL, life_seconds REAL NOT NULL, played_at_utc TEXT NOT NULL, "
    "recording TEXT NOT NULL DEFAULT '')";
// A history kept by an earlier build has no recording column yet; its runs have none.
constexpr const char* kHasRecording = "SELECT count(*) FROM pragma_table_info('runs') WHERE name = 'recording'";
constexpr const char* kAddRecording = "ALTER TABLE runs ADD COLUMN recording TEXT NOT NULL DEFAULT ''";
// Touches every run above the given id, so one recording can cover several runs, and a name
// already set on such a run is replaced.
constexpr const char* kNameRecording = "UPDATE runs SET recording = ?2 WHERE id > ?1";
constexpr const char* kLatestRun = "SELECT MAX(id) FROM runs";
constexpr const char* kInsertRun =
    "INSERT INTO runs (leaderboard, score, life_seconds, played_at_utc, mode) VALUES (?1, ?2, ?3, ?4, ?5)";
// Equal scores rank by id, so the earlier run stays ahead. topRuns reads these columns by
// position, so a change in their order must be made there too.
constexpr const char* kTopRuns =
    "SELECT leaderboard, score, life_seconds, played_at_utc, mode, id, recording FROM runs "
    "ORDER BY score DESC, id ASC LIMIT ?1";
// Keeps the better score: with 120 stored, a report of 90 leaves 120 and one of 150 replaces it.
// The conflict target relies on the primary key of the scores table.
constexpr const char* kUpsert =
    "INSERT INTO scores (leaderboard, player, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (leaderboard, player) DO UPDATE SET score = MAX(score, excluded.score)";
// An aggregate over no rows still yields one row, holding NULL; bestScore has to tell that apart
// from a real score of 0.
constexpr const char* kBest = "SELECT MAX(score) FROM scores WHERE leaderboard = ?1";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Handle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Null when the SQL does not compile, for instance when a table is missing; the reason then stays
// readable through sqlite3_errmsg on the connection.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

// The first column of the first row as an integer (PRAGMA answers, counts); nothing on failure.
std::optional<std::int64_t> scalar(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    // A NULL column reads as 0 here, so a caller cannot tell it from a stored 0.
    return sqlite3_column_int64(statement.get(), 0);
}

// The tables, brought up to this build's shape; false when they cannot be.
bool makeTables(sqlite3* db) {
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kRunsSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    // Asked after the CREATE statements, since IF NOT EXISTS leaves an older runs table unaltered.
    // A new table already has the column, giving a count of 1 and no ALTER; an older one gives 0
    // and gains it, with existing rows reading as ''.
    const auto has = scalar(db, kHasRecording);
    return has && (*has > 0 || sqlite3_exec(db, kAddRecording, nullptr, nullptr, nullptr) == SQLITE_OK);
}

}  // namespace

// Owns the connection and remembers whether it is backed by a file. Both open functions replace
// the handle, which closes the connection held before.
struct LocalGameServices::Database {
    Handle handle;
    bool persistent = false;

    // Opens the file as our leaderboard database; the reason when it cannot.
    std::optional<std::string> open(const std::filesystem::path& file) {
        std::error_code ec;
        // The error code overload keeps this from throwing; if the folder cannot be made, the open
        // below fails and supplies the reason.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                         nullptr);
        // Taken over before the result is checked, because SQLite usually hands back a connection
        // even when opening fails, and that one must be closed too.
        handle.reset(raw);
        if (code != SQLITE_OK) return raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        // Waits up to 50 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(raw, 50);
        const auto id = scalar(raw, "PRAGMA application_id");
        const auto tables = scalar(raw, "SELECT count(*) FROM sqlite_master");
        if (!id || !tables) return std::string(sqlite3_errmsg(raw));
        // An id of 0 is SQLite's default, so it is accepted only with an empty schema: id 0 with 0
        // entries is a new file, while id 0 with 3 entries is refused. Nothing has been written to
        // the file by this point.
        if (*id != kApplicationId && (*id != 0 || *tables != 0)) return "the file is another program's database";
        // The id is stamped before the tables are made. If it came second and failed, the next
        // start would find id 0 beside existing tables and refuse the file.
        if (*id == 0) {
            const std::string setId = "PRAGMA application_id = " + std::to_string(kApplicationId);
            if (sqlite3_exec(raw, setId.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                return std::string(sqlite3_errmsg(raw));
            }
        }
        if (!makeTables(raw)) return std::string(sqlite3_errmsg(raw));
        persistent = true;
        return std::nullopt;
    }

    void openInMemory() {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        handle.reset(raw);
        persistent = false;
        // On failure the object stays usable: later calls find no connection or cannot prepare
        // their statement, and answer false, empty or nothing.
        if (!raw || !makeTables(raw)) {
            log::error("the in-memory leaderboard could not be set up: {}", raw ? sqlite3_errmsg(raw) : "no memory");
        }
    }
};

LocalGameServices::LocalGameServices(std::filesystem::path file, const DeploymentSettings& settings)
    : db_(std::make_unique<Database>()), settings_(settings) {
    if (file.empty()) {
        db_->openInMemory();
        return;
    }
    if (auto reason = db_->open(file)) {
        log::error(
            "the leaderboard database {} cannot be used ({}); it is left as it is and leaderboards are kept "
            "in memory for this run",
            file.string(), *reason);
        db_->openInMemory();
    }
}

// Defined here because destroying the unique_ptr needs the complete Database type, which the
// header only declares.
LocalGameServices::~LocalGameServices() = default;

// Also false when the service was given an empty path.
bool LocalGameServices::isPersistent() const { return db_->persistent; }

void LocalGameServices::authenticate(AuthenticationHandler onDone) {
    // The signed-in state changes only when update runs this, so a report queued right after
    // authenticate still succeeds: its turn comes second.
    deliveries_.push_back([this, onDone = std::move(onDone)] {
        authenticated_ = true;
        log::info("game services: signed in as {}", kLocalUserName);
        if (onDone) onDone(true);
    });
}

void LocalGameServices::reportScore(std::int64_t score, std::string_view leaderboardId, ReportHandler onDone) {
    // The identifier is copied because the view may no longer be valid when update runs this.
    deliveries_.push_back([this, score, id = std::string(leaderboardId), onDone = std::move(onDone)] {
        std::string error;
        const bool stored = store(score, id, error);
        if (!stored) log::error("score {} not reported to leaderboard \"{}\": {}", score, id, error);
        if (onDone) onDone(stored);
    });
}

bool LocalGameServices::store(std::int64_t score, const std::string& leaderboardId, std::string& error) {
    if (!authenticated_) {
        error = "no user is signed in";
        return false;
    }
    // The empty check comes first because a leaderboard setting left empty would otherwise match
    // an empty identifier.
    if (leaderboardId.empty() ||
        (leaderboardId != settings_.leaderboardEndless && leaderboardId != settings_.leaderboardTimed)) {
        error = "no such leaderboard";
        return false;
    }
    sqlite3* db = db_->handle.get();
    Statement upsert = db ? prepare(db, kUpsert) : nullptr;
    if (!upsert) {
        error = db ? sqlite3_errmsg(db) : "no database";
        return false;
    }
    sqlite3_bind_text(upsert.get(), 1, leaderboardId.c_str(), static_cast<int>(leaderboardId.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert.get(), 2, kLocalUserName, -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert.get(), 3, score);
    if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // No transaction is opened around the statement, so it is already committed when the step
    // reports done. An in-memory database has nothing to sync.
    if (db_->persistent) StorageSync::written();
    return true;
}

std::optional<std::int64_t> LocalGameServices::bestScore(std::string_view leaderboardId) const {
    sqlite3* db = db_->handle.get();
    Statement best = db ? prepare(db, kBest) : nullptr;
    if (!best) return std::nullopt;
    // The length is passed explicitly, as a string view need not end in a zero byte.
    sqlite3_bind_text(best.get(), 1, leaderboardId.data(), static_cast<int>(leaderboardId.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(best.get()) != SQLITE_ROW || sqlite3_column_type(best.get(), 0) == SQLITE_NULL) {
        return std::nullopt;
    }
    return sqlite3_column_int64(best.get(), 0);
}

// Adds a row per call, with no check of sign-in or leaderboard name. The recording column is left
// at its default '' until nameRecording fills it.
bool LocalGameServices::recordRun(const LeaderboardRun& run) {
    sqlite3* db = db_->handle.get();
    Statement insert = db ? prepare(db, kInsertRun) : nullptr;
    if (!insert) {
        log::error("run of score {} not kept in the local leaderboard: {}", run.score,
                   db ? sqlite3_errmsg(db) : "no database");
        return false;
    }
    sqlite3_bind_text(insert.get(), 1, run.leaderboardId.c_str(), static_cast<int>(run.leaderboardId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 2, run.score);
    sqlite3_bind_double(insert.get(), 3, run.lifeSeconds);
    sqlite3_bind_text(insert.get(), 4, run.playedAtUtc.c_str(), static_cast<int>(run.playedAtUtc.size()),
                      SQLITE_TRANSIENT);
    // Mode is the fifth parameter although it is not the fifth field bound to a column in the
    // table's own order; the numbers follow kInsertRun.
    sqlite3_bind_text(insert.get(), 5, run.mode.c_str(), static_cast<int>(run.mode.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        log::error("run of score {} not kept in the local leaderboard: {}", run.score, sqlite3_errmsg(db));
        return false;
    }
    return true;
}

std::vector<LeaderboardRun> LocalGameServices::topRuns(std::size_t count) const {
    std::vector<LeaderboardRun> runs;
    sqlite3* db = db_->handle.get();
    Statement top = db ? prepare(db, kTopRuns) : nullptr;
    if (!top || count == 0) return runs;
    // SQLite takes a negative LIMIT as no limit, and the largest size_t would turn into -1 in the
    // cast. The cap of 1048576 rows prevents that.
    sqlite3_bind_int64(top.get(), 1, static_cast<std::int64_t>(std::min<std::size_t>(count, 1u << 20)));
    // An error partway ends the loop like the last row does, so the runs read so far are returned.
    while (sqlite3_step(top.get()) == SQLITE_ROW) {
        LeaderboardRun run;
        auto text = [&](int column) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(top.get(), column));
            // Copied at once, since SQLite's pointer is valid only until the next step.
            return chars ? std::string(chars) : std::string();
        };
        run.leaderboardId = text(0);
        run.score = sqlite3_column_int64(top.get(), 1);
        run.lifeSeconds = sqlite3_column_double(top.get(), 2);
        run.playedAtUtc = text(3);
        run.mode = text(4);
        run.id = sqlite3_column_int64(top.get(), 5);
        run.recording = text(6);
        runs.push_back(std::move(run));
    }
    return runs;
}

// Gives 0 for an empty history as well as on failure. Automatically assigned ids start at 1, so
// passing 0 on to nameRecording covers the whole history.
std::int64_t LocalGameServices::latestRunId() const {
    sqlite3* db = db_->handle.get();
    return db ? scalar(db, kLatestRun).value_or(0) : 0;
}

// Meant to pair with latestRunId: if that gave 7 and runs 8 and 9 followed, passing 7 links both
// to the recording. Matching no run still counts as success.
bool LocalGameServices::nameRecording(std::int64_t afterRunId, const std::string& recording) {
    sqlite3* db = db_->handle.get();
    Statement update = db ? prepare(db, kNameRecording) : nullptr;
    if (update) {
        sqlite3_bind_int64(update.get(), 1, afterRunId);
        sqlite3_bind_text(update.get(), 2, recording.c_str(), static_cast<int>(recording.size()), SQLITE_TRANSIENT);
    }
    if (!update || sqlite3_step(update.get()) != SQLITE_DONE) {
        log::error("the recording {} is not linked to its runs in the local leaderboard: {}", recording,
                   db ? sqlite3_errmsg(db) : "no database");
        return false;
    }
    if (db_->persistent) StorageSync::written();
    return true;
}

void LocalGameServices::update() {
    std::vector<std::function<void()>> batch;
    // The queue is emptied before anything runs, because a callback may call authenticate or
    // reportScore and grow deliveries_ during the loop. Work added that way waits for the next
    // update.
    batch.swap(deliveries_);
    for (auto& deliver : batch) deliver();
}

}  // namespace engine
