#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Trace.h"

namespace engine {

// An event type that also has a record in the run's trace: it names its kind and gives its
// fields. The channel writes the record the moment the event is posted, so the trace keeps
// the order things happened in.
template <class E>
concept TracedEvent = requires(const E& event) {
    { E::kTraceKind } -> std::convertible_to<const char*>;
    { event.traceFields() } -> std::convertible_to<Trace::Fields>;
};

// The subscribers of a channel, by event type: those that hear at the frame's delivery and
// those that hear the moment an event is posted.
class EventHandlers {
public:
    struct Handler {
        uint64_t id;
        std::function<void(const void*)> call;
    };
    using ByType = std::unordered_map<std::type_index, std::vector<Handler>>;
    ByType byType;
    ByType atPostByType;
    uint64_t lastId = 0;

    void remove(uint64_t id);
    bool has(std::type_index type, uint64_t id) const;
    bool hasAtPost(std::type_index type, uint64_t id) const;
};

// A subscriber's hold on the channel: the subscription ends when this goes (or on reset).
// It may outlive the channel.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventHandlers> handlers, uint64_t id)
        : handlers_(std::move(handlers)), id_(id) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept
        : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            handlers_ = std::move(other.handlers_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() {
        if (auto handlers = handlers_.lock(); handlers && id_) handlers->remove(id_);
        handlers_.reset();
        id_ = 0;
    }
    bool active() const { return id_ != 0 && !handlers_.expired(); }

private:
    std::weak_ptr<EventHandlers> handlers_;
    uint64_t id_ = 0;
};

// What happened in the game, as typed events. Game code posts them during its steps; the
// engine delivers them to their subscribers once a frame, on the main thread, at one fixed
// point: after the frame's queued main-thread work, before the store commits the frame.
// Events posted between frames (a runner command, a window click) go out at the end of the
// next frame.
//
// Delivery rules:
// - Subscribers of a type hear its events in the order they were posted, each subscriber
//   in the order it subscribed.
// - An event posted during delivery (by a subscriber) goes out at the next delivery.
// - A subscriber added during delivery hears only the events of later deliveries; one
//   removed during delivery hears nothing more, not even the rest of this delivery.
// - A subscriber that throws is reported through the fault sink and the others go on.
//
// A subscriber that must act within the step that posts (a rule whose effects belong to
// the same moment as the poster's own) subscribes with subscribeAtPost instead: it hears
// each event inside post, after the event is queued for the frame's delivery, in the order
// such subscribers subscribed; what it throws goes to the poster, as a fault of the step.
//
// Main thread only: other threads hand their work to the main-thread queue first.
class EventChannel {
public:
    using FaultSink = std::function<void(const std::string&)>;

    EventChannel() = default;
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    template <class E>
    [[nodiscard]] Subscription subscribe(std::function<void(const E&)> handler) {
        uint64_t id = ++handlers_->lastId;
        handlers_->byType[std::type_index(typeid(E))].push_back(
            {id, [handler = std::move(handler)](const void* event) {
                 handler(*static_cast<const E*>(event));
             }});
        return Subscription(handlers_, id);
    }

    template <class E>
    [[nodiscard]] Subscription subscribeAtPost(std::function<void(const E&)> handler) {
        uint64_t id = ++handlers_->lastId;
        handlers_->atPostByType[std::type_index(typeid(E))].push_back(
            {id, [handler = std::move(handler)](const void* event) {
                 handler(*static_cast<const E*>(event));
             }});
        return Subscription(handlers_, id);
    }

    template <class E>
    void post(E event) {
        if constexpr (TracedEvent<E>)
            if (trace_ && trace_->enabled()) trace_->emit(E::kTraceKind, event.traceFields());
        auto held = std::make_shared<E>(std::move(event));
        const std::type_index type(typeid(E));
        queue_.push_back({type, std::shared_ptr<const void>(held, held.get())});
        hearAtPost(type, held.get());
    }

    // Hands every event posted before the call to its subscribers.
    void deliver();
    // Drops what is waiting (a scene switch does not: the events of the frame before it are
    // still news).
    void clear() { queue_.clear(); }
    size_t pending() const { return queue_.size(); }

    // Where the records of traced events go; null: none.
    void setTrace(const Trace* trace) { trace_ = trace; }
    void setFaultSink(FaultSink sink) { faultSink_ = std::move(sink); }

private:
    void hearAtPost(std::type_index type, const void* event);

    struct Posted {
        std::type_index type;
        std::shared_ptr<const void> event;
    };

    std::shared_ptr<EventHandlers> handlers_ = std::make_shared<EventHandlers>();
    std::vector<Posted> queue_;
    const Trace* trace_ = nullptr;
    FaultSink faultSink_;
};

}  // namespace engine
