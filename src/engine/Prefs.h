#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/PrefBackend.h"

namespace engine {

class Trace;

// The persistent key-to-integer store that game code reads and writes. Reads come from
// memory; writes are seen at once and reach the backend together at the end of the frame.
class Prefs {
public:
    explicit Prefs(std::unique_ptr<PrefBackend> backend, Trace* trace = nullptr);
    ~Prefs();

    int32_t GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;

    // End of frame: the frame's changed keys go to the backend in one batch.
    void commitFrame();
    // Commit what is pending and push it to stable storage.
    void flush();
    // The app's end: a last flush, and the backend's last chance for what it could not
    // write yet. Returns how many changed values this run could not keep; later writes are
    // seen by reads but kept by nobody.
    size_t close();

    PrefBackend& backend() { return *backend_; }
    // Every key and its value, as reads see them now.
    PrefBackend::Entries entries() const;

    // Changes whenever a value does, and differs between stores: a reader that keeps a
    // value it read may keep it for as long as this stays the same.
    uint64_t version() const { return version_; }

private:
    std::unique_ptr<PrefBackend> backend_;
    Trace* trace_;
    std::unordered_map<std::string, int32_t> values_;
    std::unordered_set<std::string> dirty_;
    uint64_t version_;
    bool closed_ = false;
    size_t lostAtClose_ = 0;
};

}  // namespace engine
