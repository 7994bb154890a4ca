#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Where the preference store keeps its values between runs. The store reads everything
// once at start-up and hands back one batch of changed keys per frame.
class PrefBackend {
public:
    using Entries = std::map<std::string, int32_t>;
    using Changes = std::vector<std::pair<std::string, int32_t>>;

    virtual ~PrefBackend() = default;
    // Everything stored, read once when the store opens.
    virtual Entries loadAll() = 0;
    // One frame's changes, made durable together or not at all.
    virtual void commit(const Changes& changes) = 0;
    // End of a frame that changed nothing: changes an earlier frame could not save get
    // another try.
    virtual void retryPending() {}
    // Push everything to stable storage (app quit, app sent to the background).
    virtual void sync() = 0;
    // The app ends: what is still pending gets its last chance. Returns how many changed
    // values this run could not keep for the next one. Nothing is written after it.
    virtual size_t close() { return 0; }
};

// Keeps nothing beyond the process: runs without a save folder, and unit tests.
class MemoryPrefBackend : public PrefBackend {
public:
    // What becomes of the values written.
    enum class Keeping {
        ThrownAway,  // nobody asked for them to be saved (no save folder)
        Lost,        // a save folder was asked for, but its store could not take them
    };

    MemoryPrefBackend() = default;
    // A save that could be read but not written, or no save at all: its values, kept from
    // here on in memory.
    explicit MemoryPrefBackend(Entries entries, Keeping keeping = Keeping::ThrownAway)
        : entries_(std::move(entries)), keeping_(keeping) {}

    Entries loadAll() override { return entries_; }
    void commit(const Changes& changes) override {
        for (const auto& [key, value] : changes) {
            entries_[key] = value;
            if (keeping_ == Keeping::Lost) changed_.insert(key);
        }
        ++commits_;
    }
    void sync() override {}
    size_t close() override { return changed_.size(); }
    int commits() const { return commits_; }

private:
    Entries entries_;
    Keeping keeping_ = Keeping::ThrownAway;
    std::set<std::string> changed_;
    int commits_ = 0;
};

}  // namespace engine
