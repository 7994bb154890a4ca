#include "engine/SqlitePrefBackend.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

// Why a file could not become the store.
struct SqlitePrefBackend::OpenFailure {
    OpenFault fault = OpenFault::Unusable;
    std::string reason;
};

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Immediate, so that a busy file shows up before anything was written, not at COMMIT.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

bool isBusy(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string describe(int resultCode, sqlite3* db) {
    // The connection's message is the more precise one, when it is about this error.
    const char* message = db != nullptr && sqlite3_extended_errcode(db) == resultCode
                              ? sqlite3_errmsg(db)
                              : sqlite3_errstr(resultCode);
    return fmt::format("{}, code {}", message, resultCode);
}

// Steps a statement that answers nothing the caller needs, and makes it ready again.
int runOnce(sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    return resultCode == SQLITE_DONE || resultCode == SQLITE_ROW ? SQLITE_OK : resultCode;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

// Renames the store and its journal files to one free "broken" name; never deletes.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string stamp = timestamp();
    std::error_code ec;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string tail = attempt == 1 ? "" : fmt::format("-{}", attempt);
        const fs::path target = withSuffix(file, ".broken-" + stamp + tail);
        if (fs::exists(target, ec) || fs::exists(withSuffix(target, "-wal"), ec)) continue;
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // The journal goes with the file: left behind, it would be replayed into the
        // fresh store.
        for (const char* suffix : kJournalSuffixes) {
            const fs::path journal = withSuffix(file, suffix);
            if (!fs::exists(journal, ec)) continue;
            fs::rename(journal, withSuffix(target, suffix), ec);
            if (ec) {
                error = fmt::format("{}: {}", journal.string(), ec.message());
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name to move it to";
    return std::nullopt;
}

std::unique_ptr<PrefBackend> inMemory(const SqlitePrefBackend::Warn& warn, const std::string& why) {
    warn(
        fmt::format("preferences are kept in memory only and will not be saved this run: {}", why));
    return std::make_unique<MemoryPrefBackend>();
}

}  // namespace

std::unique_ptr<PrefBackend> SqlitePrefBackend::open(const fs::path& folder, Warn warn,
                                                     SqlitePrefOptions options) {
    if (!warn) warn = [](const std::string&) {};
    std::error_code createError;
    std::error_code checkError;
    fs::create_directories(folder, createError);
    if (folder.empty() || !fs::is_directory(folder, checkError)) {
        return inMemory(
            warn, fmt::format("the save folder \"{}\" cannot be created ({})", folder.string(),
                              createError ? createError.message() : "it is not a folder"));
    }
    const fs::path file = folder / kFileName;
    OpenFailure failure;
    if (auto store = tryOpen(file, warn, options, failure)) return store;

    if (failure.fault == OpenFault::Busy) {
        return inMemory(warn, fmt::format("the preference store {} is in use by another "
                                          "process ({})",
                                          file.string(), failure.reason));
    }
    if (failure.fault == OpenFault::Unusable) {
        return inMemory(warn, fmt::format("the preference store {} cannot be used ({})",
                                          file.string(), failure.reason));
    }
    std::string moveError;
    const auto movedTo = moveAside(file, moveError);
    if (!movedTo) {
        return inMemory(warn, fmt::format("the preference store {} is damaged ({}) and could "
                                          "not be moved aside ({})",
                                          file.string(), failure.reason, moveError));
    }
    warn(
        fmt::format("the preference store {} is damaged ({}); moved it aside to {} and "
                    "started from an empty store",
                    file.string(), failure.reason, movedTo->string()));
    if (auto store = tryOpen(file, warn, options, failure)) return store;
    return inMemory(warn, fmt::format("a fresh preference store {} cannot be created ({})",
                                      file.string(), failure.reason));
}

std::unique_ptr<SqlitePrefBackend> SqlitePrefBackend::tryOpen(const fs::path& file,
                                                              const Warn& warn,
                                                              const SqlitePrefOptions& options,
                                                              OpenFailure& failure) {
    std::unique_ptr<SqlitePrefBackend> store(new SqlitePrefBackend(file, warn));
    try {
        store->connect(options);
    } catch (const OpenFailure& caught) {
        failure = caught;
        return nullptr;  // the store's destructor closes the file before anyone moves it
    }
    return store;
}

SqlitePrefBackend::SqlitePrefBackend(fs::path file, Warn warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

SqlitePrefBackend::~SqlitePrefBackend() {
    if (db_ != nullptr && !pending_.empty()) {
        retryPending();
        if (!pending_.empty()) {
            warn_(fmt::format("the preference store {} lost {} unsaved values at close",
                              file_.string(), pending_.size()));
        }
    }
    closeConnection();
}

void SqlitePrefBackend::connect(const SqlitePrefOptions& options) {
    const int resultCode =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode != SQLITE_OK) fail(resultCode, "opening it");
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed the checks below, closing must leave it and its journal
    // exactly as found: SQLite would otherwise fold the journal in, or delete it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly falls back to reading only; the game needs to write.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw OpenFailure{OpenFault::Unusable, "the file is read-only"};
    }
    // Only reads until the file is known to be ours: switching the journal rewrites its
    // header, and a damaged file must be moved aside exactly as it was found.
    sqlite3_busy_timeout(db_, static_cast<int>(options.busyTimeout.count()));
    checkIntegrity();
    const bool fresh = checkSchema();
    configure(options);
    if (fresh) createTable();
    prepareStatements();
    int readResult = SQLITE_OK;
    Entries entries = readEntries(readResult);
    if (readResult != SQLITE_DONE) fail(readResult, "reading it");
    opened_ = std::move(entries);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqlitePrefBackend::configure(const SqlitePrefOptions& options) {
    const std::string mode = queryText("PRAGMA journal_mode = WAL", "setting its journal");
    if (mode != "wal") {
        throw OpenFailure{OpenFault::Unusable,
                          fmt::format("its journal stays in \"{}\" mode, not write-ahead", mode)};
    }
    const char* synchronous = options.durability == PrefDurability::EveryCommit
                                  ? "PRAGMA synchronous = FULL"
                                  : "PRAGMA synchronous = NORMAL";
    const int resultCode = sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) fail(resultCode, "setting its durability");
}

void SqlitePrefBackend::checkIntegrity() {
    // The store is a few dozen rows: checking it costs next to nothing at start-up.
    const std::string verdict = queryText("PRAGMA quick_check", "checking it");
    if (verdict != "ok") {
        throw OpenFailure{OpenFault::Broken, fmt::format("integrity check: {}", verdict)};
    }
}

bool SqlitePrefBackend::checkSchema() {
    const std::string objects =
        queryText("SELECT count(*) FROM sqlite_master", "reading its schema");
    const std::string tableType =
        queryText("SELECT type FROM sqlite_master WHERE name = 'prefs'", "reading its schema");
    if (tableType.empty()) {
        if (objects != "0") {
            throw OpenFailure{OpenFault::Broken, "it is a database without a preference table"};
        }
        return true;
    }
    const std::string shape = queryText(
        "SELECT group_concat(name || ':' || pk, ',') FROM "
        "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
        "reading its schema");
    if (tableType != "table" || shape != "key:1,value:0") {
        throw OpenFailure{
            OpenFault::Broken,
            fmt::format("its preference table has another shape ({} {})", tableType, shape)};
    }
    return false;
}

void SqlitePrefBackend::createTable() {
    const int resultCode = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) fail(resultCode, "creating its table");
}

void SqlitePrefBackend::prepareStatements() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelectAll, &selectAll_}, {kUpsert, &upsert_},     {kBegin, &begin_},
        {kCommit, &commitTx_},     {kRollback, &rollback_},
    };
    for (const auto& [sql, statement] : statements) {
        const int resultCode =
            sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (resultCode == SQLITE_OK) continue;
        if (isBusy(resultCode)) fail(resultCode, "preparing its statements");
        // The table passed the shape check, so a statement that will not compile means
        // the file holds something else under that name.
        throw OpenFailure{OpenFault::Broken,
                          fmt::format("its table cannot be used: {}", describe(resultCode, db_))};
    }
}

void SqlitePrefBackend::fail(int resultCode, const char* doing) const {
    OpenFault fault = OpenFault::Unusable;
    std::error_code ec;
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            fault = OpenFault::Busy;
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            fault = OpenFault::Broken;
            break;
        case SQLITE_CANTOPEN:
            // A file that is there but cannot be opened is as good as damaged.
            fault = fs::exists(file_, ec) ? OpenFault::Broken : OpenFault::Unusable;
            break;
        default:
            break;
    }
    throw OpenFailure{fault, fmt::format("{}: {}", doing, describe(resultCode, db_))};
}

std::string SqlitePrefBackend::queryText(const char* sql, const char* doing) {
    sqlite3_stmt* statement = nullptr;
    int resultCode = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (resultCode != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(resultCode, doing);
    }
    std::string answer;
    resultCode = sqlite3_step(statement);
    if (resultCode == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text != nullptr) answer = text;
        resultCode = SQLITE_OK;
    } else if (resultCode == SQLITE_DONE) {
        resultCode = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (resultCode != SQLITE_OK) fail(resultCode, doing);
    return answer;
}

void SqlitePrefBackend::closeConnection() {
    for (sqlite3_stmt* statement : {selectAll_, upsert_, begin_, commitTx_, rollback_}) {
        sqlite3_finalize(statement);
    }
    selectAll_ = upsert_ = begin_ = commitTx_ = rollback_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {

// One row of the table as the game's key and 32-bit value, or nothing when the row
// cannot be one (written by hand, or by something else).
std::optional<std::pair<std::string, int32_t>> rowEntry(sqlite3_stmt* row, const fs::path& file,
                                                        const SqlitePrefBackend::Warn& warn) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        warn(fmt::format("the preference store {} has a row whose key is not text; ignored",
                         file.string()));
        return std::nullopt;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        warn(
            fmt::format("the preference store {} holds a value for \"{}\" that is not an "
                        "integer; ignored",
                        file.string(), key));
        return std::nullopt;
    }
    const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
    constexpr sqlite3_int64 kLowest = std::numeric_limits<int32_t>::min();
    constexpr sqlite3_int64 kHighest = std::numeric_limits<int32_t>::max();
    if (stored < kLowest || stored > kHighest) {
        const sqlite3_int64 clamped = stored < kLowest ? kLowest : kHighest;
        warn(
            fmt::format("the preference store {} holds {} for \"{}\", beyond 32 bits; "
                        "reading it as {}",
                        file.string(), stored, key, clamped));
        return std::make_pair(std::move(key), static_cast<int32_t>(clamped));
    }
    return std::make_pair(std::move(key), static_cast<int32_t>(stored));
}

}  // namespace

PrefBackend::Entries SqlitePrefBackend::readEntries(int& resultCode) {
    Entries entries;
    while ((resultCode = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        if (auto entry = rowEntry(selectAll_, file_, warn_)) entries.insert(std::move(*entry));
    }
    sqlite3_reset(selectAll_);
    return entries;
}

PrefBackend::Entries SqlitePrefBackend::loadAll() {
    if (opened_) {
        Entries entries = std::move(*opened_);
        opened_.reset();
        return entries;
    }
    int resultCode = SQLITE_OK;
    Entries entries = readEntries(resultCode);
    if (resultCode != SQLITE_DONE) {
        warn_(
            fmt::format("the preference store {} could not be read to the end ({}); some "
                        "values may be missing",
                        file_.string(), describe(resultCode, db_)));
    }
    return entries;
}

template <class Batch>
int SqlitePrefBackend::writeBatch(const Batch& batch) {
    int resultCode = runOnce(begin_);
    if (resultCode != SQLITE_OK) return resultCode;
    for (const auto& [key, value] : batch) {
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, value);
        resultCode = runOnce(upsert_);
        if (resultCode != SQLITE_OK) break;
    }
    // The batch owns the key text; the statement must not keep pointing into it.
    sqlite3_clear_bindings(upsert_);
    if (resultCode == SQLITE_OK) resultCode = runOnce(commitTx_);
    if (resultCode != SQLITE_OK) {
        // Nothing of a failed frame may stay half-applied.
        if (sqlite3_get_autocommit(db_) == 0) runOnce(rollback_);
        return resultCode;
    }
    ++commits_;
    return SQLITE_OK;
}

void SqlitePrefBackend::commit(const Changes& changes) {
    if (changes.empty()) return;
    if (pending_.empty()) {
        const int resultCode = writeBatch(changes);
        if (resultCode != SQLITE_OK) {
            for (const auto& [key, value] : changes)
                pending_[key] = value;
        }
        noteWriteResult(resultCode);
        return;
    }
    for (const auto& [key, value] : changes)
        pending_[key] = value;
    retryPending();
}

void SqlitePrefBackend::retryPending() {
    if (pending_.empty()) return;
    const int resultCode = writeBatch(pending_);
    if (resultCode == SQLITE_OK) pending_.clear();
    noteWriteResult(resultCode);
}

void SqlitePrefBackend::noteWriteResult(int resultCode) {
    if (resultCode == SQLITE_OK) {
        if (writesFailing_) {
            warn_(fmt::format("the preference store {} is saving again", file_.string()));
        }
        writesFailing_ = false;
        return;
    }
    // Said once per run of failures: a game that writes every frame must not flood the log.
    if (!writesFailing_) {
        warn_(
            fmt::format("the preference store {} could not save a frame's changes ({}); "
                        "they are kept and written again with the next change",
                        file_.string(), describe(resultCode, db_)));
    }
    writesFailing_ = true;
}

void SqlitePrefBackend::sync() {
    retryPending();
    // Copies the journal into the file and empties it, so the file alone holds everything.
    const int resultCode =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        warn_(fmt::format("the preference store {} could not be flushed to disk ({})",
                          file_.string(), describe(resultCode, db_)));
    }
}

}  // namespace engine
