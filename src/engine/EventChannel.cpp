#include "engine/EventChannel.h"

#include <algorithm>
#include <exception>

namespace engine {

void EventHandlers::remove(uint64_t id) {
    for (auto& [type, list] : byType)
        std::erase_if(list, [id](const Handler& h) { return h.id == id; });
}

bool EventHandlers::has(std::type_index type, uint64_t id) const {
    auto it = byType.find(type);
    return it != byType.end() && std::any_of(it->second.begin(), it->second.end(),
                                             [id](const Handler& h) { return h.id == id; });
}

void EventChannel::deliver() {
    // What subscribers post now waits for the next delivery.
    std::vector<Posted> batch;
    batch.swap(queue_);
    // Subscribers added from here on start with the next delivery.
    const uint64_t newest = handlers_->lastId;
    for (const auto& posted : batch) {
        auto it = handlers_->byType.find(posted.type);
        if (it == handlers_->byType.end() || it->second.empty()) continue;
        // A copy: a handler may subscribe or unsubscribe while it runs.
        std::vector<EventHandlers::Handler> now = it->second;
        for (const auto& handler : now) {
            if (handler.id > newest) continue;
            if (!handlers_->has(posted.type, handler.id)) continue;  // removed meanwhile
            try {
                handler.call(posted.event.get());
            } catch (const std::exception& fault) {
                if (faultSink_) faultSink_(fault.what());
            }
        }
    }
}

}  // namespace engine
