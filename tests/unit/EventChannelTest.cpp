/*
 * Checks when and in what order posted events reach their subscribers. A post puts the event in a
 * queue that deliver() empties in posting order, while subscribers added with subscribeAtPost hear
 * it inside the post itself. The tests change subscriptions in the middle of a delivery, throw
 * from both kinds of subscriber, and follow the trace records. The last one runs a whole engine to
 * find the point in the frame at which the queue goes out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventChannel.h"

namespace {

using engine::EventChannel;
using engine::Subscription;
using Journal = std::vector<std::string>;

struct Ping {
    int n = 0;
};
struct Pong {
    std::string text;
};
// An event with a record in the trace.
struct Bang {
    // This name and traceFields() give the event its trace record; Ping has neither and leaves
    // none.
    static constexpr const char* kTraceKind = "bang";
    int loudness = 0;
    engine::Trace::Fields traceFields() const { return {{"loudness", loudness}}; }
};

TEST(EventChannel, DeliversInPostingOrderAcrossTypesAndSubscribersInTheirOrder) {
    EventChannel channel;
    Journal heard;
    auto first = channel.subscribe<Ping>(
        [&](const Ping& p) { heard.push_back("first ping " + std::to_string(p.n)); });
    auto pongs = channel.subscribe<Pong>([&](const Pong& p) { heard.push_back("pong " + p.text); });
    auto second = channel.subscribe<Ping>(
        [&](const Ping& p) { heard.push_back("second ping " + std::to_string(p.n)); });

    channel.post(Ping{1});
    channel.post(Pong{"a"});
    channel.post(Ping{2});
    EXPECT_TRUE(heard.empty()) << "posting delivers nothing by itself";
    EXPECT_EQ(channel.pending(), 3u);
    channel.deliver();
    // The order of posting comes first and that of subscribing second: both subscribers hear ping
    // 1 before the pong, and ping 2 comes after it.
    EXPECT_EQ(heard, (Journal{"first ping 1", "second ping 1", "pong a", "first ping 2",
                              "second ping 2"}));
    EXPECT_EQ(channel.pending(), 0u);
    heard.clear();
    channel.deliver();
    EXPECT_TRUE(heard.empty()) << "each event goes out once";
}

TEST(EventChannel, WhatChangesDuringDeliveryTakesEffectAtTheRightTime) {
    EventChannel channel;
    Journal heard;
    // Declared ahead of the callback that fills one and ends the other, so both holds outlast the
    // call that changes them.
    Subscription late, victim;
    // The first subscriber, on hearing ping 1: subscribes another, ends a third's
    // subscription and posts a pong.
    auto changer = channel.subscribe<Ping>([&](const Ping& p) {
        heard.push_back("changer " + std::to_string(p.n));
        // Only ping 1 makes the changes; otherwise pings 2 and 3 would each subscribe and post
        // once more.
        if (p.n != 1) return;
        late = channel.subscribe<Ping>(
            [&](const Ping& q) { heard.push_back("late " + std::to_string(q.n)); });
        victim.reset();
        channel.post(Pong{"posted in delivery"});
    });
    victim = channel.subscribe<Ping>(
        [&](const Ping& p) { heard.push_back("victim " + std::to_string(p.n)); });
    auto pongs = channel.subscribe<Pong>([&](const Pong& p) { heard.push_back(p.text); });

    channel.post(Ping{1});
    channel.post(Ping{2});
    channel.deliver();
    // The one added hears none of this delivery, the one removed not even the rest of it,
    // and what was posted waits.
    EXPECT_EQ(heard, (Journal{"changer 1", "changer 2"}));
    // The victim comes after the changer in the order of subscribing, so it was ended before ping
    // 1 reached it and heard nothing at all.
    EXPECT_FALSE(victim.active());
    EXPECT_EQ(channel.pending(), 1u);

    heard.clear();
    channel.post(Ping{3});
    channel.deliver();
    // The pong left over from the first delivery was queued before ping 3, so it goes out first,
    // and late now hears its first ping.
    EXPECT_EQ(heard, (Journal{"posted in delivery", "changer 3", "late 3"}));
}

TEST(EventChannel, EndingASubscriptionStopsItAndOutlivingTheChannelIsSafe) {
    Journal heard;
    Subscription kept;
    {
        EventChannel channel;
        auto dropped = channel.subscribe<Ping>([&](const Ping&) { heard.push_back("dropped"); });
        kept = channel.subscribe<Ping>([&](const Ping&) { heard.push_back("kept"); });
        Subscription moved = std::move(kept);  // a moved hold still holds
        // The moved-from hold is empty, so the one subscription has a single holder at a time.
        EXPECT_FALSE(kept.active());
        EXPECT_TRUE(moved.active());
        dropped.reset();
        channel.post(Ping{});
        channel.deliver();
        EXPECT_EQ(heard, (Journal{"kept"}));
        // Handed back to the outer variable so that the hold is still there when the channel goes
        // at the end of this block.
        kept = std::move(moved);
    }
    // Nobody reset it: the end of the channel alone makes it inactive.
    EXPECT_FALSE(kept.active());
    kept.reset();  // the channel is gone: nothing to do, nothing to crash
}

TEST(EventChannel, AThrowingSubscriberIsReportedAndTheOthersStillHear) {
    EventChannel channel;
    Journal heard;
    channel.setFaultSink([&](const std::string& what) { heard.push_back("fault: " + what); });
    auto bad = channel.subscribe<Ping>([](const Ping&) { throw std::runtime_error("no"); });
    auto good = channel.subscribe<Ping>([&](const Ping&) { heard.push_back("good"); });
    channel.post(Ping{});
    channel.deliver();
    // The sink gets the exception's own text at the point where the subscriber failed, before the
    // next one is called.
    EXPECT_EQ(heard, (Journal{"fault: no", "good"}));
}

// The two kinds share an event but not a moment: the at-post ones run in their order of
// subscribing before post() returns, and the others wait for deliver() even if they subscribed
// first.
TEST(EventChannel, AnAtPostSubscriberHearsInsideThePostAndTheFrameStillHearsLater) {
    EventChannel channel;
    Journal heard;
    auto later = channel.subscribe<Ping>(
        [&](const Ping& p) { heard.push_back("later " + std::to_string(p.n)); });
    auto first = channel.subscribeAtPost<Ping>([&](const Ping& p) {
        heard.push_back("now " + std::to_string(p.n));
        if (p.n == 1) channel.post(Pong{"from the rule"});  // queued behind the Ping
    });
    auto second = channel.subscribeAtPost<Ping>([&](const Ping&) { heard.push_back("second"); });
    auto pong = channel.subscribe<Pong>([&](const Pong& p) { heard.push_back(p.text); });
    channel.post(Ping{1});
    heard.push_back("posted");
    EXPECT_EQ(heard, (Journal{"now 1", "second", "posted"}));
    channel.deliver();
    EXPECT_EQ(heard, (Journal{"now 1", "second", "posted", "later 1", "from the rule"}));

    second.reset();
    heard.clear();
    channel.post(Ping{2});
    // Only the post is looked at here: ping 2 is still queued for the ordinary subscriber, and the
    // ended one is silent.
    EXPECT_EQ(heard, (Journal{"now 2"}));
}

// Unlike a fault in delivery, this one goes to whoever posted and skips the remaining at-post
// subscribers. The event is in the queue by then, so a poster that catches the exception must not
// post it again.
TEST(EventChannel, WhatAnAtPostSubscriberThrowsStopsThePosterAndKeepsTheEventQueued) {
    EventChannel channel;
    Journal heard;
    channel.setFaultSink([&](const std::string& what) { heard.push_back("fault: " + what); });
    auto rule = channel.subscribeAtPost<Ping>([](const Ping&) { throw std::runtime_error("no"); });
    auto after = channel.subscribeAtPost<Ping>([&](const Ping&) { heard.push_back("after"); });
    auto later = channel.subscribe<Ping>([&](const Ping&) { heard.push_back("later"); });
    EXPECT_THROW(channel.post(Ping{}), std::runtime_error);
    EXPECT_TRUE(heard.empty());  // neither the sink nor the next at-post subscriber
    channel.deliver();
    EXPECT_EQ(heard, (Journal{"later"}));
}

TEST(EventChannel, ATracedEventIsRecordedWhenPostedInTheOrderThingsHappened) {
    engine::Trace trace;
    Journal records;
    trace.addListener([&](const std::string& kind, const engine::Trace::Fields& fields) {
        records.push_back(kind + fields.dump());
    });
    EventChannel channel;
    channel.setTrace(&trace);
    // Nobody subscribes to Bang, so the record comes from the post alone.
    channel.post(Bang{3});
    trace.emit("between", engine::Trace::Fields::object());
    channel.post(Ping{});  // no record of its own
    channel.post(Bang{5});
    // The record written straight to the trace falls between the two posts, which shows that they
    // were not held back until delivery.
    EXPECT_EQ(records, (Journal{"bang{\"loudness\":3}", "between{}", "bang{\"loudness\":5}"}));
    channel.deliver();
    EXPECT_EQ(records.size(), 3u) << "delivery writes no second record";
}

// Posts from each part of the frame and records when the events are heard.
class Poster : public engine::Component {
    ENGINE_COMPONENT(Poster)
public:
    // Static because the engine creates the component through its class, which leaves the test no
    // constructor to pass a journal to. It points at a local of the test, which must set it before
    // the first frame and clear it at the end.
    static inline Journal* journal = nullptr;
    void Update() override {
        journal->push_back("update");
        engine::world().events().post(Pong{"from update"});
        // Queued work runs later in the same frame, so its event tests whether delivery waits for
        // that too.
        engine::world().mainThread().post([] {
            journal->push_back("queued work");
            engine::world().events().post(Pong{"from queued work"});
        });
    }
    void Later() {
        journal->push_back("delayed call");
        engine::world().events().post(Pong{"from a delayed call"});
    }
};

ENGINE_REFLECT(Poster) {
    r.method("Later", &Poster::Later);
}

TEST(EventChannel, TheEngineDeliversOnceAFrameAfterItsQueuedWork) {
    Journal journal;
    Poster::journal = &journal;
    engine::Engine engine;
    engine.registry().add<Poster>();
    std::shared_ptr<Poster> poster;
    engine.setSceneBuilder([&](engine::Engine& e, const std::string&) {
        auto object = std::make_shared<engine::GameObject>("Poster");
        poster = std::static_pointer_cast<Poster>(Poster::StaticClass().create());
        object->attach(poster);
        e.addRoot(object);
    });
    engine.loadSceneNow("scene");
    auto heard = engine.events().subscribe<Pong>([&](const Pong& p) {
        journal.push_back(p.text + " heard in frame " + std::to_string(engine.time().frameCount));
    });
    // Uses up frame 1, whose own entries are cleared below, so the frame under test is number 2.
    engine.frame(0);
    poster->Invoke("Later", 0);
    // Posted before the frame begins, so it heads the queue and is heard ahead of what the frame
    // itself posts.
    engine.events().post(Pong{"from between frames"});
    journal.clear();
    engine.frame(1.0 / 60);
    // All three parts of the frame have run before the first event is heard, and the four events
    // then follow in posting order, all in frame 2.
    EXPECT_EQ(
        journal,
        (Journal{"update", "delayed call", "queued work", "from between frames heard in frame 2",
                 "from update heard in frame 2", "from a delayed call heard in frame 2",
                 "from queued work heard in frame 2"}));
    Poster::journal = nullptr;
}

}  // namespace
