#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What the game did, as named events with fields: the scripted runner writes them out
// and counts them; the window game has no listener, so emitting costs one test.
class Trace {
public:
    using Fields = nlohmann::ordered_json;
    using Listener = std::function<void(const std::string& kind, const Fields& fields)>;

    bool enabled() const { return !listeners_.empty(); }
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void emit(const std::string& kind, const Fields& fields) const {
        for (const auto& listener : listeners_)
            listener(kind, fields);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
