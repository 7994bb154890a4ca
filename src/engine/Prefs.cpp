#include "engine/Prefs.h"

#include "engine/Trace.h"

namespace engine {

namespace {
// Versions are drawn from one count for every store, so no two stores share one.
uint64_t nextVersion() {
    static uint64_t last = 0;  // stores are made and written on the main thread
    return ++last;
}
}  // namespace

Prefs::Prefs(std::unique_ptr<PrefBackend> backend, Trace* trace)
    : backend_(std::move(backend)), trace_(trace), version_(nextVersion()) {
    for (const auto& [key, value] : backend_->loadAll())
        values_.emplace(key, value);
}

Prefs::~Prefs() = default;

int32_t Prefs::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

PrefBackend::Entries Prefs::entries() const {
    return PrefBackend::Entries(values_.begin(), values_.end());
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    if (trace_ && trace_->enabled()) trace_->emit("pref", {{"key", key}, {"value", value}});
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // The gun store rewrites the same value every frame: that must cost nothing.
        if (it->second == value) return;
        it->second = value;
    }
    version_ = nextVersion();
    dirty_.insert(key);
}

void Prefs::commitFrame() {
    if (closed_) {
        dirty_.clear();
        return;
    }
    if (dirty_.empty()) {
        backend_->retryPending();
        return;
    }
    PrefBackend::Changes changes;
    changes.reserve(dirty_.size());
    for (const auto& key : dirty_)
        changes.emplace_back(key, values_.at(key));
    dirty_.clear();
    backend_->commit(changes);
}

void Prefs::flush() {
    if (closed_) return;
    commitFrame();
    backend_->sync();
}

size_t Prefs::close() {
    if (closed_) return lostAtClose_;
    flush();
    lostAtClose_ = backend_->close();
    closed_ = true;
    return lostAtClose_;
}

}  // namespace engine
