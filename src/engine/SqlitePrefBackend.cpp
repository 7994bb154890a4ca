#include "engine/SqlitePrefBackend.h"

#include "engine/Log.h"
#include "engine/PendingPrefFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>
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

// Another game started at the same moment may create the table first: then this one opens
// the store as it finds it.
constexpr const char* kCreateTable =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "COMMIT";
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

// The files kept beside the store: SQLite's write-ahead journal and that journal's shared
// index, the rollback journal of a store written without write-ahead, and the values a
// closing game could not write for another's lock, which the next start takes in.
constexpr const char* kPendingSuffix = "-pending";
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal", kPendingSuffix};
// What goes with the store when it is moved aside; a rollback journal is never left by
// this game's own store.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

// A journal of no more than its header holds no frames: there is nothing in it to lose.
constexpr std::uintmax_t kJournalHeaderBytes = 32;
// The journal is copied into the file once it holds this many pages, and cut back to
// kJournalBytesKept when it starts over: it stays small on a small disk.
constexpr int kCheckpointPages = 16;
constexpr int kJournalBytesKept = 64 * 1024;
// How long a closing game waits for another's lock before it says so.
constexpr std::chrono::milliseconds kQuietCloseWait{1000};
// How often, and how far apart, the file is read alone before it counts as damaged.
constexpr int kFileAloneReads = 3;
constexpr std::chrono::milliseconds kFileAloneRereadDelay{20};

// Between tries at a busy file: short, and different for each process, so that games
// started together do not keep meeting.
std::chrono::milliseconds busyRetryDelay(int attempt) {
    const int spread = static_cast<int>((getpid() * 7 + attempt * 13) % 17);
    return std::chrono::milliseconds(3 + spread + std::min(attempt, 10) * 2);
}

bool isThere(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool journalHasFrames(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(withSuffix(file, "-wal"), ec);
    return !ec && size > kJournalHeaderBytes;
}

// Every game with the store open holds a shared lock on one byte of its journal's index
// (SQLite's mark that the index is alive).
constexpr off_t kJournalIndexAliveByte = 128;

// What is at `path` when it is there but not a plain file; links are not followed.
std::optional<std::string> notAPlainFile(const fs::path& path) {
    std::error_code ec;
    switch (fs::symlink_status(path, ec).type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::symlink:
            return "a symbolic link";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "something other than a file";
    }
}

// The file as a URI that reads it alone: no journal, no locks, nothing written beside it.
std::string fileAloneUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

// A name beside `file` that neither it nor its journals use yet: "prefs.sqlite3.LABEL-STAMP".
std::optional<fs::path> freeName(const fs::path& file, const std::string& label) {
    const std::string stamp = timestamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string tail = attempt == 1 ? "" : fmt::format("-{}", attempt);
        const fs::path target = withSuffix(file, "." + label + "-" + stamp + tail);
        bool taken = isThere(target);
        for (const char* suffix : kJournalSuffixes)
            taken = taken || isThere(withSuffix(target, suffix));
        if (!taken) return target;
    }
    return std::nullopt;
}

// Renames the journal files of `from` to those of `to`; the first failure is told.
bool moveJournals(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    for (const char* suffix : kJournalSuffixes) {
        const fs::path journal = withSuffix(from, suffix);
        if (!isThere(journal)) continue;
        fs::rename(journal, withSuffix(to, suffix), ec);
        if (ec) {
            error = fmt::format("{}: {}", journal.string(), ec.message());
            return false;
        }
    }
    return true;
}

// Renames the store and its journal files to one free "broken" name; never deletes.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const auto target = freeName(file, "broken");
    if (!target) {
        error = "no free name to move it to";
        return std::nullopt;
    }
    std::error_code ec;
    fs::rename(file, *target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The journal goes with the file: left behind, it would be replayed into the fresh
    // store.
    if (!moveJournals(file, *target, error)) return std::nullopt;
    return target;
}

std::unique_ptr<PrefBackend> inMemory(const SqlitePrefBackend::Warn& warn, const std::string& why,
                                      PrefBackend::Entries entries = {}) {
    warn(
        fmt::format("preferences are kept in memory only and will not be saved this run: {}", why));
    return std::make_unique<MemoryPrefBackend>(std::move(entries),
                                               MemoryPrefBackend::Keeping::Lost);
}

}  // namespace

std::vector<fs::path> SqlitePrefBackend::storeFiles(const fs::path& folder) {
    const fs::path file = folder / kFileName;
    std::vector<fs::path> files{file};
    for (const char* suffix : kSideSuffixes)
        files.push_back(withSuffix(file, suffix));
    return files;
}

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
    // SQLite refuses a path with a link anywhere in it when asked not to follow links, and
    // links above the save folder are the player's to make: the store is opened by the
    // folder's real path, and only its own files are refused as links.
    std::error_code resolveError;
    const fs::path realFolder = fs::canonical(folder, resolveError);
    if (resolveError) {
        return inMemory(warn, fmt::format("the save folder \"{}\" cannot be resolved ({})",
                                          folder.string(), resolveError.message()));
    }
    const fs::path file = realFolder / kFileName;
    if (auto refused = leaveAloneWhatIsNotAFile(file, warn, options)) return refused;
    OpenFailure failure;
    if (auto store = tryOpen(file, warn, options, failure)) return store;
    if (failure.fault == OpenFault::Broken && journalHasFrames(file)) {
        if (auto store = openWithoutJournal(file, warn, options, failure)) return store;
    }
    if (failure.fault == OpenFault::Busy) {
        return inMemory(warn, fmt::format("the preference store {} is in use by another "
                                          "process ({})",
                                          file.string(), failure.reason));
    }
    if (failure.fault == OpenFault::Unusable) {
        OpenFailure reading;
        if (auto store = readWithoutWriting(file, warn, options, failure, reading)) return store;
        if (reading.fault != OpenFault::Broken) {
            return inMemory(warn, fmt::format("the preference store {} cannot be used ({})",
                                              file.string(), failure.reason));
        }
        failure = reading;
    }
    return startAfresh(file, warn, options, failure);
}

// A link may point anywhere, a pipe never answers: neither is the game's to open, nor to
// move. Nothing when the store and its side files are plain files, or not there yet.
std::unique_ptr<PrefBackend> SqlitePrefBackend::leaveAloneWhatIsNotAFile(
    const fs::path& file, const Warn& warn, const SqlitePrefOptions& options) {
    if (const auto what = notAPlainFile(file)) {
        return inMemory(warn, fmt::format("the preference store {} is {}, not a regular file; "
                                          "it is left alone",
                                          file.string(), *what));
    }
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = withSuffix(file, suffix);
        const auto what = notAPlainFile(side);
        if (!what) continue;
        // The file itself may still be read, without anything beside it.
        OpenFailure failure;
        auto entries = tryRead(file, warn, Access::FileAlone, options, failure);
        return inMemory(
            warn,
            fmt::format("{} beside the preference store is {}, not a regular file; "
                        "it is left alone{}",
                        side.string(), *what, entries ? ", and the store was read without it" : ""),
            entries ? std::move(*entries) : Entries{});
    }
    return nullptr;
}

// A damaged store is moved aside, never deleted, and an empty one takes its place.
std::unique_ptr<PrefBackend> SqlitePrefBackend::startAfresh(const fs::path& file, const Warn& warn,
                                                            const SqlitePrefOptions& options,
                                                            OpenFailure failure) {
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
    // SQLite answers some busy moments at once rather than waiting (switching the journal
    // while another game creates the file, say): a busy file is tried afresh until the wait
    // is over.
    const auto giveUpAt = std::chrono::steady_clock::now() + options.busyTimeout;
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<SqlitePrefBackend> store(new SqlitePrefBackend(file, warn, options));
        try {
            store->connect(Access::ReadWrite);
            store->takeInPending();
            return store;
        } catch (const OpenFailure& caught) {
            failure = caught;
        }
        store.reset();  // the file is closed before anyone tries it again, or moves it
        if (failure.fault != OpenFault::Busy || std::chrono::steady_clock::now() >= giveUpAt)
            return nullptr;
        std::this_thread::sleep_for(busyRetryDelay(attempt));
    }
}

std::optional<PrefBackend::Entries> SqlitePrefBackend::tryRead(const fs::path& file,
                                                               const Warn& warn, Access access,
                                                               const SqlitePrefOptions& options,
                                                               OpenFailure& failure) {
    SqlitePrefBackend reader(file, warn, options);
    try {
        reader.connect(access);
    } catch (const OpenFailure& caught) {
        failure = caught;
        return std::nullopt;
    }
    return std::move(reader.opened_);
}

// A file that is fine alone but not with the journal beside it: the journal is another
// database's (or of an earlier file of this name). It is set aside, never deleted.
std::unique_ptr<SqlitePrefBackend> SqlitePrefBackend::openWithoutJournal(
    const fs::path& file, const Warn& warn, const SqlitePrefOptions& options,
    const OpenFailure& withJournal) {
    const auto aside = freeName(file, "foreign");
    std::string error;
    if (!aside || !moveJournals(file, *aside, error)) return nullptr;
    OpenFailure alone;
    if (auto store = tryOpen(file, warn, options, alone)) {
        warn(
            fmt::format("the journal {} does not belong to the preference store {} ({}); it was "
                        "set aside as {} and the store opened without it",
                        withSuffix(file, "-wal").string(), file.string(), withJournal.reason,
                        withSuffix(*aside, "-wal").string()));
        return store;
    }
    // Damaged with or without it: the journal goes back, to be moved aside with its file.
    moveJournals(*aside, file, error);
    return nullptr;
}

// A save that cannot be written may still be read: with its journal where SQLite can, else
// the file alone. Its values stay with the game for the run, in memory.
std::unique_ptr<PrefBackend> SqlitePrefBackend::readWithoutWriting(const fs::path& file,
                                                                   const Warn& warn,
                                                                   const SqlitePrefOptions& options,
                                                                   const OpenFailure& writing,
                                                                   OpenFailure& reading) {
    if (!isThere(file)) {
        reading = writing;
        return nullptr;
    }
    // The journal is read only when it holds something: reading it may create files
    // beside the store, and a store that cannot be written must leave the folder alone.
    const bool journal = journalHasFrames(file);
    std::optional<Entries> entries;
    if (journal) entries = tryRead(file, warn, Access::ReadOnly, options, reading);
    std::string missing;
    if (!entries && reading.fault != OpenFault::Busy) {
        entries = tryRead(file, warn, Access::FileAlone, options, reading);
        if (journal) {
            missing = "; its journal could not be read, so the last changes may be missing";
        }
    }
    if (!entries) return nullptr;
    return inMemory(warn,
                    fmt::format("the preference store {} can be read but not written ({}){}",
                                file.string(), writing.reason, missing),
                    std::move(*entries));
}

SqlitePrefBackend::SqlitePrefBackend(fs::path file, Warn warn, SqlitePrefOptions options)
    : file_(std::move(file)), warn_(std::move(warn)), options_(options) {}

SqlitePrefBackend::~SqlitePrefBackend() {
    close();
    closeJournalIndexProbe();
}

// Another game's lock on the journal's index means a game already opened this file with
// this journal and checked them, or made them. The descriptor asked through stays open as
// long as the store: closing any descriptor of the file drops every lock the process holds
// on it, SQLite's own among them.
bool SqlitePrefBackend::anotherGameHasJournalOpen() {
    if (journalIndexProbe_ < 0) {
        journalIndexProbe_ =
            ::open(withSuffix(file_, "-shm").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (journalIndexProbe_ < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kJournalIndexAliveByte;
    probe.l_len = 1;
    // Locks of this process are never reported: only another game's count.
    return fcntl(journalIndexProbe_, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

void SqlitePrefBackend::closeJournalIndexProbe() {
    if (journalIndexProbe_ >= 0) ::close(journalIndexProbe_);
    journalIndexProbe_ = -1;
}

size_t SqlitePrefBackend::close() {
    if (db_ == nullptr) return lostAtClose_;
    retryPending();
    if (!pending_.empty()) waitToSaveAtClose();
    closeConnection();
    return lostAtClose_;
}

void SqlitePrefBackend::openConnection(Access access) {
    int flags = SQLITE_OPEN_NOFOLLOW;
    std::string name = file_.string();
    switch (access) {
        case Access::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Access::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::FileAlone:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = fileAloneUri(file_);
            break;
    }
    const int resultCode = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    // The extended code tells a refused link from a file that will not open.
    if (resultCode != SQLITE_OK)
        fail(db_ != nullptr ? sqlite3_extended_errcode(db_) : resultCode, "opening it");
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed the checks below, closing must leave it and its journal
    // exactly as found: SQLite would otherwise fold the journal in, or delete it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
}

void SqlitePrefBackend::connect(Access access) {
    openConnection(access);
    const bool writing = access == Access::ReadWrite;
    // SQLite quietly falls back to reading only; the game needs to write.
    if (writing && sqlite3_db_readonly(db_, "main") == 1) {
        throw OpenFailure{OpenFault::Unusable, "the file is read-only"};
    }
    // Only reads until the file is known to be ours: switching the journal rewrites its
    // header, and a damaged file must be moved aside exactly as it was found.
    checkIntegrity();
    if (access != Access::FileAlone && journalHasFrames(file_)) checkJournalBelongs();
    const bool fresh = checkSchema();
    if (writing) {
        configure();
        if (fresh) createTable();
    }
    // A reader of a file without the table has nothing to read.
    if (writing || !fresh) prepareStatements(!writing);
    int readResult = SQLITE_DONE;
    Entries entries = selectAll_ != nullptr ? readEntries(readResult) : Entries{};
    if (readResult != SQLITE_DONE) fail(readResult, "reading it");
    opened_ = std::move(entries);
    if (!writing) return;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on the store is used by frames, and a frame never waits on the disk.
    sqlite3_busy_timeout(db_, 0);
}

// A journal replays its pages into whatever file bears its name. The file read alone
// shows whether they are this store's: its tables stand where the journal's do.
void SqlitePrefBackend::checkJournalBelongs() {
    std::optional<std::string> aloneSchema;
    OpenFailure lastFailure;
    // Another game running on this save may be copying its journal into the file right
    // now, and a page read halfway through its write looks damaged: only a file that reads
    // wrong again and again is.
    for (int attempt = 0; attempt < kFileAloneReads && !aloneSchema; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kFileAloneRereadDelay);
        // Games that open the store together each find the file alone part written until
        // one of them copies the journal in, which none does while all are still opening:
        // it would read as damaged to every one, and be moved aside under them.
        if (anotherGameHasJournalOpen()) return;
        SqlitePrefBackend alone(
            file_, [](const std::string&) {}, options_);
        try {
            alone.openConnection(Access::FileAlone);
            aloneSchema = alone.schemaText();
        } catch (const OpenFailure& failure) {
            if (failure.fault != OpenFault::Broken) return;
            lastFailure = failure;
        }
    }
    if (!aloneSchema) {
        throw OpenFailure{OpenFault::Broken, fmt::format("without its journal it is no store: {}",
                                                         lastFailure.reason)};
    }
    // A new store whose first frames are all still in the journal.
    if (aloneSchema->empty()) return;
    if (schemaText() != *aloneSchema) {
        throw OpenFailure{OpenFault::Broken, "its journal holds the tables of another database"};
    }
}

std::string SqlitePrefBackend::schemaText() {
    return queryText(
        "SELECT group_concat(entry, ';') FROM (SELECT type || ' ' || name || ' ' || tbl_name || "
        "' ' || rootpage AS entry FROM sqlite_master ORDER BY type, name)",
        "reading its schema");
}

void SqlitePrefBackend::configure() {
    const std::string mode = queryText("PRAGMA journal_mode = WAL", "setting its journal");
    if (mode != "wal") {
        throw OpenFailure{OpenFault::Unusable,
                          fmt::format("its journal stays in \"{}\" mode, not write-ahead", mode)};
    }
    const char* synchronous = options_.durability == PrefDurability::EveryCommit
                                  ? "PRAGMA synchronous = FULL"
                                  : "PRAGMA synchronous = NORMAL";
    int resultCode = sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) fail(resultCode, "setting its durability");
    // A journal left to grow fills a small disk, and then no frame can be saved.
    const std::string journalSize =
        fmt::format("PRAGMA wal_autocheckpoint = {}; PRAGMA journal_size_limit = {}",
                    kCheckpointPages, kJournalBytesKept);
    resultCode = sqlite3_exec(db_, journalSize.c_str(), nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) fail(resultCode, "setting its journal size");
}

void SqlitePrefBackend::checkIntegrity() {
    // The store is a few dozen rows: the full check costs next to nothing at start-up. Unlike
    // the quick one it holds the key index against the table: an index that has lost a key
    // lets a write add a second row for it, and the next start reads the old one.
    const std::string verdict = queryText("PRAGMA integrity_check", "checking it");
    if (verdict == "ok") return;
    if (rebuildIndex()) {
        warn_("the preference store's key index was damaged and has been rebuilt from its table");
        return;
    }
    // What cannot be mended here (a read-only file, say) is used as before when the table
    // itself reads whole.
    if (queryText("PRAGMA quick_check", "checking it") == "ok") return;
    throw OpenFailure{OpenFault::Broken, fmt::format("integrity check: {}", verdict)};
}

bool SqlitePrefBackend::rebuildIndex() {
    // Rows a lost key let in twice: the later row is the later write.
    static const char* const kRebuild =
        "BEGIN IMMEDIATE;"
        "DELETE FROM prefs WHERE rowid NOT IN "
        "(SELECT max(rowid) FROM prefs NOT INDEXED GROUP BY key);"
        "REINDEX prefs;"
        "COMMIT";
    if (sqlite3_exec(db_, kRebuild, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return queryText("PRAGMA integrity_check", "checking it") == "ok";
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
    if (resultCode != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, kRollback, nullptr, nullptr, nullptr);
        fail(resultCode, "creating its table");
    }
    // A table another game made in the meantime passes the same checks as any other.
    checkSchema();
}

void SqlitePrefBackend::prepareStatements(bool queryOnly) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelectAll, &selectAll_}, {kUpsert, &upsert_},     {kBegin, &begin_},
        {kCommit, &commitTx_},     {kRollback, &rollback_},
    };
    // A reader needs only the query that reads everything.
    const size_t needed = queryOnly ? 1 : std::size(statements);
    for (size_t i = 0; i < needed; ++i) {
        const auto& [sql, statement] = statements[i];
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
            // A file that is there but cannot be opened is as good as damaged, unless it
            // was refused for a link: then it is not the game's to move.
            fault = isThere(file_) && resultCode != SQLITE_CANTOPEN_SYMLINK ? OpenFault::Broken
                                                                            : OpenFault::Unusable;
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
    closeJournalIndexProbe();
}

namespace {

// A key as a warning quotes it: a key written by something else may be megabytes long.
constexpr size_t kLongestKeyQuoted = 64;
// A table of a hundred thousand bad rows is told by its first few, and a count.
constexpr int kRowFaultsTold = 5;

std::string quotedKey(const std::string& key) {
    return "\"" + Log::readable(key, kLongestKeyQuoted) + "\"";
}

// One row of the table as the game's key and 32-bit value, or nothing when the row
// cannot be one (written by hand, or by something else). `trouble` gets what is wrong
// with a row that is not used as it stands.
std::optional<std::pair<std::string, int32_t>> rowEntry(sqlite3_stmt* row, const fs::path& file,
                                                        std::string& trouble) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        trouble = fmt::format("the preference store {} has a row whose key is not text; ignored",
                              file.string());
        return std::nullopt;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        trouble = fmt::format(
            "the preference store {} holds a value for {} that is not an integer; ignored",
            file.string(), quotedKey(key));
        return std::nullopt;
    }
    const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
    constexpr sqlite3_int64 kLowest = std::numeric_limits<int32_t>::min();
    constexpr sqlite3_int64 kHighest = std::numeric_limits<int32_t>::max();
    if (stored < kLowest || stored > kHighest) {
        const sqlite3_int64 clamped = stored < kLowest ? kLowest : kHighest;
        trouble =
            fmt::format("the preference store {} holds {} for {}, beyond 32 bits; reading it as {}",
                        file.string(), stored, quotedKey(key), clamped);
        return std::make_pair(std::move(key), static_cast<int32_t>(clamped));
    }
    return std::make_pair(std::move(key), static_cast<int32_t>(stored));
}

}  // namespace

PrefBackend::Entries SqlitePrefBackend::readEntries(int& resultCode) {
    Entries entries;
    int faults = 0;
    while ((resultCode = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string trouble;
        auto entry = rowEntry(selectAll_, file_, trouble);
        if (!trouble.empty() && ++faults <= kRowFaultsTold) warn_(trouble);
        if (entry) entries.insert(std::move(*entry));
    }
    sqlite3_reset(selectAll_);
    if (faults > kRowFaultsTold) {
        warn_(
            fmt::format("the preference store {} has {} more rows like these, not used as they "
                        "stand",
                        file_.string(), faults - kRowFaultsTold));
    }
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
    if (resultCode == SQLITE_OK) {
        pending_.clear();
        clearPendingFile();
    }
    noteWriteResult(resultCode);
}

void SqlitePrefBackend::takeInPending() {
    const fs::path side = withSuffix(file_, kPendingSuffix);
    std::string why;
    auto kept = PendingPrefFile::read(side, why, &pendingFile_);
    if (!kept) {
        std::string moveError;
        const auto aside = freeName(file_, "broken-pending");
        std::error_code ec;
        if (aside) fs::rename(side, *aside, ec);
        warn_(
            fmt::format("the values kept beside the preference store in {} cannot be taken "
                        "in ({}); {}",
                        side.string(), why,
                        aside && !ec ? "moved it aside to " + aside->string()
                                     : std::string("it is left where it is")));
        return;
    }
    if (kept->empty()) return;
    // They are the last changes of a game that closed after this store's values were
    // written, so they win.
    if (!opened_) opened_.emplace();
    for (const auto& [key, value] : *kept) {
        (*opened_)[key] = value;
        pending_[key] = value;
    }
    pendingFileTaken_ = true;
    warn_(
        fmt::format("{} values a closing game could not save were kept in {}; they are "
                    "taken into the preference store",
                    kept->size(), side.string()));
    retryPending();
}

void SqlitePrefBackend::clearPendingFile() {
    if (!pendingFileTaken_) return;
    pendingFileTaken_ = false;
    PendingPrefFile::remove(withSuffix(file_, kPendingSuffix), pendingFile_);
}

// The game is closing under another process's lock: its last changes are worth a longer
// wait, and the player is told why the game has not gone yet. They are kept beside the store
// before the wait, so that a game killed while it waits loses nothing either.
void SqlitePrefBackend::waitToSaveAtClose() {
    // Another game's commit takes milliseconds: a short quiet wait sees most locks go, and
    // only a lock that stays is told and written around.
    const auto quietWait = std::min(kQuietCloseWait, options_.closeWait / 4);
    sqlite3_busy_timeout(db_, static_cast<int>(quietWait.count()));
    retryPending();
    if (pending_.empty()) return;
    const fs::path side = withSuffix(file_, kPendingSuffix);
    std::string why;
    PendingPrefFile::Lock held =
        PendingPrefFile::write(side, Entries(pending_.begin(), pending_.end()), why, &pendingFile_);
    const bool kept = held.held();
    if (kept) pendingFileTaken_ = true;  // removed as soon as they are saved
    warn_(fmt::format(
        "the preference store {} cannot take {} values yet (held by another process, or "
        "full): waiting up to {} s to save them",
        file_.string(), pending_.size(),
        std::chrono::ceil<std::chrono::seconds>(options_.closeWait).count()));
    sqlite3_busy_timeout(db_, static_cast<int>((options_.closeWait - quietWait).count()));
    retryPending();
    if (pending_.empty()) return;
    if (kept) {
        pendingFileTaken_ = false;  // the file holds them now, and must stay
        warn_(
            fmt::format("the preference store {} still cannot take them; {} unsaved values "
                        "are kept in {} and saved by the next start",
                        file_.string(), pending_.size(), side.string()));
        return;
    }
    lostAtClose_ = pending_.size();
    warn_(
        fmt::format("the preference store {} lost {} unsaved values at close: it still cannot "
                    "take them, and {} cannot be written ({})",
                    file_.string(), pending_.size(), side.string(), why));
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
                        "they are kept and tried again with each frame",
                        file_.string(), describe(resultCode, db_)));
    }
    writesFailing_ = true;
}

void SqlitePrefBackend::sync() {
    retryPending();
    // Copies the journal into the file and empties it, so the file alone holds everything.
    // A failed copy leaves the journal whole: every commit is still in it, and SQLite
    // replays it at the next open.
    const int resultCode =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (resultCode == SQLITE_OK) {
        flushFailing_ = false;
        return;
    }
    // Writes that fail have said so already.
    if (!flushFailing_ && !writesFailing_) {
        warn_(
            fmt::format("the preference store {} could not be flushed to disk ({}); what "
                        "it committed stays in its journal",
                        file_.string(), describe(resultCode, db_)));
    }
    flushFailing_ = true;
}

}  // namespace engine
