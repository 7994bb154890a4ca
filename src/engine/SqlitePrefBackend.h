#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PendingPrefFile.h"
#include "engine/PrefBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// When a commit reaches the disk itself, not just the operating system.
enum class PrefDurability {
    // Every frame's commit is flushed to the disk: a power cut loses at most the frame
    // in progress. Costs one flush per frame that changed something.
    EveryCommit,
    // Commits survive a crash of the game at once, but reach the disk only at sync()
    // or when the journal fills up: a power cut may lose the frames since the last sync.
    AtSync,
};

struct SqlitePrefOptions {
    // How long opening and closing wait for another process that holds the file before
    // giving up on it. Frames never wait: a busy store keeps their changes for later.
    std::chrono::milliseconds busyTimeout{2000};
    // How long the game's end waits for another process's lock to save its last changes;
    // what still cannot be saved then is kept beside the store for the next start.
    std::chrono::milliseconds closeWait{10000};
    PrefDurability durability = PrefDurability::EveryCommit;
};

// The preference store kept in an SQLite file in the save folder: one table of keys and
// integers, written through a write-ahead journal, one transaction per frame.
class SqlitePrefBackend : public PrefBackend {
public:
    using Warn = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) the store in `folder`. A file that is not a usable store is
    // moved aside and replaced with an empty one; a save that can be read but not written
    // is loaded and kept in memory; links and other files that are not plain files are
    // left alone. When no file can be used at all the game still gets a store, kept in
    // memory only. Every such problem goes to `warn`.
    static std::unique_ptr<PrefBackend> open(const std::filesystem::path& folder, Warn warn,
                                             SqlitePrefOptions options = {});
    // The store's file in `folder`, then the side files kept beside it (journals, pending).
    static std::vector<std::filesystem::path> storeFiles(const std::filesystem::path& folder);

    SqlitePrefBackend(const SqlitePrefBackend&) = delete;
    SqlitePrefBackend& operator=(const SqlitePrefBackend&) = delete;
    ~SqlitePrefBackend() override;

    Entries loadAll() override;
    void commit(const Changes& changes) override;
    void retryPending() override;
    void sync() override;
    size_t close() override;

    const std::filesystem::path& file() const { return file_; }
    // Transactions that reached the file so far.
    int commits() const { return commits_; }

private:
    // What to do with a file that could not become the store.
    enum class OpenFault {
        Broken,    // not a usable store: move it aside and start afresh
        Busy,      // another process holds it: leave it alone
        Unusable,  // the file may be fine but cannot be used now: leave it alone
    };
    // How a connection may use the file.
    enum class Access {
        ReadWrite,  // the game's store
        ReadOnly,   // a save that cannot be written, read with its journal
        FileAlone,  // the file without its journal, touching nothing beside it
    };
    struct OpenFailure;

    SqlitePrefBackend(std::filesystem::path file, Warn warn, SqlitePrefOptions options);
    static std::unique_ptr<SqlitePrefBackend> tryOpen(const std::filesystem::path& file,
                                                      const Warn& warn,
                                                      const SqlitePrefOptions& options,
                                                      OpenFailure& failure);
    static std::optional<Entries> tryRead(const std::filesystem::path& file, const Warn& warn,
                                          Access access, const SqlitePrefOptions& options,
                                          OpenFailure& failure);
    static std::unique_ptr<SqlitePrefBackend> openWithoutJournal(const std::filesystem::path& file,
                                                                 const Warn& warn,
                                                                 const SqlitePrefOptions& options,
                                                                 const OpenFailure& withJournal);
    static std::unique_ptr<PrefBackend> leaveAloneWhatIsNotAFile(const std::filesystem::path& file,
                                                                 const Warn& warn,
                                                                 const SqlitePrefOptions& options);
    static std::unique_ptr<PrefBackend> startAfresh(const std::filesystem::path& file,
                                                    const Warn& warn,
                                                    const SqlitePrefOptions& options,
                                                    OpenFailure failure);
    static std::unique_ptr<PrefBackend> readWithoutWriting(const std::filesystem::path& file,
                                                           const Warn& warn,
                                                           const SqlitePrefOptions& options,
                                                           const OpenFailure& writing,
                                                           OpenFailure& reading);

    void connect(Access access);
    void openConnection(Access access);
    void configure();
    void checkIntegrity();
    // Mends a key index that no longer matches its table; false when it cannot.
    bool rebuildIndex();
    void checkJournalBelongs();
    bool anotherGameHasJournalOpen();
    void closeJournalIndexProbe();
    std::string schemaText();
    // True when the file holds nothing yet and needs its table.
    bool checkSchema();
    void createTable();
    void prepareStatements(bool queryOnly);
    [[noreturn]] void fail(int resultCode, const char* doing) const;
    std::string queryText(const char* sql, const char* doing);
    void closeConnection();

    Entries readEntries(int& resultCode);
    // The values a game closing under another's lock kept beside the store: taken into
    // what this start reads, and saved with the first commit that gets through.
    void takeInPending();
    // At close: a longer wait for another's lock, what is pending kept beside the store
    // meanwhile and left there for the next start when the lock never frees.
    void waitToSaveAtClose();
    void clearPendingFile();
    template <class Batch>
    int writeBatch(const Batch& batch);
    void noteWriteResult(int resultCode);

    std::filesystem::path file_;
    Warn warn_;
    SqlitePrefOptions options_;
    sqlite3* db_ = nullptr;
    int journalIndexProbe_ = -1;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitTx_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // What open() read while checking the file, handed out by the first loadAll().
    std::optional<Entries> opened_;
    // Changes whose commit failed, written again with the next commit or sync.
    std::map<std::string, int32_t> pending_;
    // The pending file beside the store holds values not saved yet: removed once they are.
    bool pendingFileTaken_ = false;
    PendingPrefFile::Identity pendingFile_;
    size_t lostAtClose_ = 0;
    bool writesFailing_ = false;
    bool flushFailing_ = false;
    int commits_ = 0;
};

}  // namespace engine
