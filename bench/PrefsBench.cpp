/*
 * Times the preference store when reading from memory, when committing changes to SQLite, and when
 * writing values that are already there. Prefs sits on a backend; CountingBackend is slipped
 * between the two so that a benchmark can report how many commits got through per frame. Each
 * SQLite benchmark works in its own ScratchFolder and starts from the values set by
 * fillLikeAPlayedGame, whose own commit is left out of the reported count.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/PrefBackend.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefBackend.h"

namespace {

namespace fs = std::filesystem;

// Passes commits on and counts them, whatever the backend underneath.
class CountingBackend : public engine::PrefBackend {
public:
    explicit CountingBackend(std::unique_ptr<engine::PrefBackend> inner)
        : inner_(std::move(inner)) {}
    Entries loadAll() override { return inner_->loadAll(); }
    // Counts before passing on, so a commit that throws underneath is counted too.
    void commit(const Changes& changes) override {
        ++commits_;
        inner_->commit(changes);
    }
    void sync() override { inner_->sync(); }
    int64_t commits() const { return commits_; }

private:
    std::unique_ptr<engine::PrefBackend> inner_;
    int64_t commits_ = 0;
};

// A save folder of its own on the real disk (not a RAM disk), gone afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::current_path() / ("prefs-bench-" + name + "-" + std::to_string(getpid()))) {
        // Clears anything left by an earlier process that had the same id, so the store starts out
        // empty.
        fs::remove_all(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Gives the keys the values 1, 2, 3 and so on in list order, so Cash is 3 and Weapon is 4. The
// rewriting benchmark relies on this order.
void fillLikeAPlayedGame(engine::Prefs& prefs) {
    const char* keys[] = {"Level",      "unlocklevel", "Cash",      "Weapon",     "Resume", "MUTED",
                          "MUTEDMUSIC", "AutoShoot",   "autoShoot", "buydefault", "splash"};
    int value = 1;
    for (const char* key : keys)
        prefs.SetInt(key, value++);
    for (int gun = 1; gun <= 10; ++gun)
        prefs.SetInt("gun" + std::to_string(gun), gun % 2);
    prefs.commitFrame();
}

// Game code reads keys by literal every frame, so the key is built from one each time.
void BM_PrefsReadFromMemory(benchmark::State& state) {
    engine::Prefs prefs(std::make_unique<engine::MemoryPrefBackend>());
    fillLikeAPlayedGame(prefs);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.GetInt("Weapon"));
}
BENCHMARK(BM_PrefsReadFromMemory);

// Turns the benchmark argument into a mode: 1 makes every commit durable, 0 leaves that to sync.
engine::SqlitePrefOptions withDurability(int64_t everyCommit) {
    engine::SqlitePrefOptions options;
    options.durability =
        everyCommit ? engine::PrefDurability::EveryCommit : engine::PrefDurability::AtSync;
    return options;
}

// One frame of play that changed three keys (a kill and a win, say), made durable.
void BM_CommitThreeChangedKeysToSqlite(benchmark::State& state) {
    // Declared before the preferences, so the store is destroyed before its folder is deleted.
    ScratchFolder folder("commit");
    auto counting = std::make_unique<CountingBackend>(engine::SqlitePrefBackend::open(
        folder.path(), [&](const std::string& line) { state.SkipWithError(line.c_str()); },
        withDurability(state.range(0))));
    // Prefs takes ownership in the next line; this plain pointer keeps the commit count within
    // reach and is good for as long as prefs lives.
    CountingBackend* backend = counting.get();
    engine::Prefs prefs(std::move(counting));
    fillLikeAPlayedGame(prefs);
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // From one frame to the next both remainders go up by one or wrap to 0, so consecutive
        // frames differ in all three keys.
        prefs.SetInt("Cash", frame * 150);
        prefs.SetInt("unlocklevel", frame % 30);
        prefs.SetInt("Level", frame % 29);
        prefs.commitFrame();
    }
    // The one taken off is the commit of fillLikeAPlayedGame.
    state.counters["backend_commits_per_frame"] = benchmark::Counter(
        static_cast<double>(backend->commits() - 1), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CommitThreeChangedKeysToSqlite)
    ->ArgName("every_commit_durable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// The gun store's frame: the same values written again. Nothing may reach the backend.
void BM_FrameRewritingUnchangedValues(benchmark::State& state) {
    ScratchFolder folder("unchanged");
    auto counting = std::make_unique<CountingBackend>(engine::SqlitePrefBackend::open(
        folder.path(), [&](const std::string& line) { state.SkipWithError(line.c_str()); }));
    CountingBackend* backend = counting.get();
    engine::Prefs prefs(std::move(counting));
    fillLikeAPlayedGame(prefs);
    const int64_t before = backend->commits();
    for (auto _ : state) {
        // The very values fillLikeAPlayedGame stored for these keys. Changing its key order
        // without changing these would turn the frame into a real write.
        prefs.SetInt("Weapon", 4);
        prefs.SetInt("Resume", 5);
        prefs.SetInt("Cash", 3);
        prefs.commitFrame();
    }
    state.counters["backend_commits_per_frame"] = benchmark::Counter(
        static_cast<double>(backend->commits() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRewritingUnchangedValues);

}  // namespace
