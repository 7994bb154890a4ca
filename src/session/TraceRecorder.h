#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Trace.h"

namespace session {

// Listens to the engine's trace in a run: writes every event as one JSON line (frame,
// time, kind, then the event's fields in order) and keeps what `count` needs. Events may
// come from other threads (an ad notice writing a log line) while the main thread waits
// between frames; they carry the stamp the main thread last published.
class TraceRecorder {
public:
    struct Stamp {
        int64_t frame = 0;
        double time = 0;  // real seconds since the start
    };

    // Every line written so far, in a few bytes: how many and a hash of them all, so that
    // a replay can tell where its trace parts from the recorded session's.
    struct Digest {
        int64_t lines = 0;
        uint64_t hash = 0;
        bool operator==(const Digest&) const = default;
    };

    // `out` may be null: the run keeps the counts only. Without `keepCounts` (the window,
    // which may run for hours) nothing is kept but the lines written.
    explicit TraceRecorder(std::ostream* out, bool keepCounts = true);

    // Read on the main thread only.
    void setClock(std::function<Stamp()> clock);
    // The engine's own count of frames and real time.
    static std::function<Stamp()> engineClock();
    // The main thread, before it lets another thread deliver: the clock as it reads now.
    void publishStamp();
    engine::Trace::Listener listener();
    void record(const std::string& kind, const engine::Trace::Fields& fields);
    void flush();
    // Why the trace's stream failed (an errno value), or 0 while every line has gone out.
    int writeError() const;
    // From now on every line goes into the digest, written out or not.
    void keepDigest();
    Digest digest() const;

    static bool isKnownKind(const std::string& kind);
    static std::vector<std::string> knownKinds();

    // How many events of `kind` have the key value `arg` (`*`: any). Sound events count
    // the plays of the object at `arg` (its path).
    int64_t count(const std::string& kind, const std::string& arg) const;
    int64_t countPrefix(const std::string& kind, const std::string& prefix) const;

    // One JSON line, without the newline; exposed for tests.
    static std::string line(const Stamp& stamp, const std::string& kind,
                            const engine::Trace::Fields& fields);

private:
    struct Event {
        std::string kind;
        std::string key;
        std::string longKey;  // sdk: op:format:unit
        bool play = false;    // sound: a play or one-shot, not a pause
    };

    static Event keyOf(const std::string& kind, const engine::Trace::Fields& fields);
    static bool keyMatches(const Event& event, const std::string& arg);
    void noteWriteError();

    std::ostream* out_;
    bool keepCounts_;
    std::function<Stamp()> clock_;
    std::thread::id mainThread_;
    Stamp lastStamp_;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    int writeError_ = 0;
    bool keepDigest_ = false;
    Digest digest_;
};

}  // namespace session
