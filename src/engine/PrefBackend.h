#pragma once

#include <cstdint>
#include <map>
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
};

// Keeps nothing beyond the process: runs without a save folder, and unit tests.
class MemoryPrefBackend : public PrefBackend {
public:
    MemoryPrefBackend() = default;
    // A save that could be read but not written: its values, kept from here on in memory.
    explicit MemoryPrefBackend(Entries entries) : entries_(std::move(entries)) {}

    Entries loadAll() override { return entries_; }
    void commit(const Changes& changes) override {
        for (const auto& [key, value] : changes)
            entries_[key] = value;
        ++commits_;
    }
    void sync() override {}
    int commits() const { return commits_; }

private:
    Entries entries_;
    int commits_ = 0;
};

}  // namespace engine
