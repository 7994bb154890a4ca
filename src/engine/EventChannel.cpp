#include "engine/EventChannel.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

bool holds(const EventHandlers::ByType& handlers, std::type_index type, uint64_t id) {
    auto it = handlers.find(type);
    return it != handlers.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [id](const EventHandlers::Handler& h) { return h.id == id; });
}

}  // namespace

void EventHandlers::remove(uint64_t id) {
    for (ByType* handlers : {&byType, &atPostByType})
        for (auto& [type, list] : *handlers)
            std::erase_if(list, [id](const Handler& h) { return h.id == id; });
}

bool EventHandlers::has(std::type_index type, uint64_t id) const {
    return holds(byType, type, id);
}

bool EventHandlers::hasAtPost(std::type_index type, uint64_t id) const {
    return holds(atPostByType, type, id);
}

void EventChannel::hearAtPost(std::type_index type, const void* event) {
    auto it = handlers_->atPostByType.find(type);
    if (it == handlers_->atPostByType.end() || it->second.empty()) return;
    // A copy: a handler may subscribe or unsubscribe while it runs.
    std::vector<EventHandlers::Handler> now = it->second;
    for (const auto& handler : now)
        if (handlers_->hasAtPost(type, handler.id)) handler.call(event);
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
