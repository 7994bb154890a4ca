/*
 * Turns trace events into JSON lines, a running digest and a list of keys that can be counted. An
 * event enters through the listener and record, which picks its stamp, stores its key if counts
 * are kept, then builds the line once for both the digest and the stream. The table of kinds
 * decides which field becomes an event's key and how that key is compared later. One mutex guards
 * the state that changes, since events may arrive on several threads.
 */
#include "session/TraceRecorder.h"

#include <cerrno>

#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "session/NumberText.h"

namespace session {

namespace {

// Every kind of event, with the field whose value `count` matches.
struct KindKey {
    const char* field;  // "" when the kind has none (counted with `*`)
    bool numeric;
};
// A numeric key is also compared by value in keyMatches, so differently written numbers can match.
// A new kind needs an entry here to be known and to get a key from one of its fields.
const std::map<std::string, KindKey> kKinds = {
    {"scene", {"name", false}},   {"log", {"text", false}},     {"pref", {"key", false}},
    {"ad", {"op", false}},        {"sdk", {"op", false}},       {"analytics", {"name", false}},
    {"sound", {"object", false}}, {"shown", {"object", false}}, {"timescale", {"value", true}},
    {"fire", {"weapon", true}},   {"link", {"url", false}},     {"quit", {"", false}},
    {"error", {"text", false}},
};

std::string asKey(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_float()) return NumberText::formatNumber(value.get<double>());
    return value.is_null() ? "" : value.dump();
}

std::string field(const engine::Trace::Fields& fields, const char* name) {
    if (!fields.is_object()) return "";
    auto it = fields.find(name);
    return it == fields.end() ? "" : asKey(*it);
}

// Walks objects and arrays itself instead of dumping them whole, so that a float at any depth goes
// through formatNumber. Infinity and NaN become null, as JSON has no way to write them. Text is
// dumped with the replace handler because the library's default throws on invalid UTF-8.
void writeJson(std::string& out, const nlohmann::ordered_json& value) {
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
        case Json::value_t::number_float: {
            double v = value.get<double>();
            out += std::isfinite(v) ? NumberText::formatNumber(v) : "null";
            return;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
                writeJson(out, item);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i) out += ',';
                writeJson(out, value[i]);
            }
            out += ']';
            return;
        }
        default:
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// FNV-1a over each line and its end: quick, and no line's change goes unseen.
void addToDigest(TraceRecorder::Digest& digest, const std::string& text) {
    constexpr uint64_t kOffset = 14695981039346656037ull, kPrime = 1099511628211ull;
    // The hash of an empty digest is 0, so the first line starts from the FNV offset instead;
    // later lines carry on from the stored hash.
    uint64_t hash = digest.lines == 0 ? kOffset : digest.hash;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    // The line end is hashed too, so "ab" then "c" feeds in different bytes from "a" then "bc".
    digest.hash = (hash ^ static_cast<unsigned char>('\n')) * kPrime;
    ++digest.lines;
}

}  // namespace

// The thread that constructs the recorder is taken as the main thread: it alone reads the clock in
// record, so construct it there.
TraceRecorder::TraceRecorder(std::ostream* out, bool keepCounts)
    : out_(out), keepCounts_(keepCounts), mainThread_(std::this_thread::get_id()) {}

void TraceRecorder::setClock(std::function<Stamp()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

// Stamps are frame 0 and time 0 until the engine exists, so events traced before that can still be
// recorded.
std::function<TraceRecorder::Stamp()> TraceRecorder::engineClock() {
    return [] {
        if (!engine::Engine::exists()) return Stamp{};
        const engine::Time& time = engine::Engine::get().time();
        return Stamp{static_cast<int64_t>(time.frameCount), time.realTime};
    };
}

// The listener holds a bare pointer to this recorder, which must outlive every use of it.
engine::Trace::Listener TraceRecorder::listener() {
    return [this](const std::string& kind, const engine::Trace::Fields& fields) {
        record(kind, fields);
    };
}

bool TraceRecorder::isKnownKind(const std::string& kind) {
    return kKinds.count(kind) != 0;
}

std::vector<std::string> TraceRecorder::knownKinds() {
    std::vector<std::string> out;
    for (const auto& [kind, key] : kKinds)
        out.push_back(kind);
    return out;
}

std::string TraceRecorder::line(const Stamp& stamp, const std::string& kind,
                                const engine::Trace::Fields& fields) {
    // Real time is kept to the microsecond, so sums of frame lengths print plainly.
    double time = std::round(stamp.time * 1e6) / 1e6;
    std::string out = "{\"frame\":" + std::to_string(stamp.frame) +
                      ",\"time\":" + NumberText::formatDouble(time) + ",\"kind\":";
    writeJson(out, nlohmann::ordered_json(kind));
    // Fields that are not an object add nothing, and the line closes right after its kind.
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            out += ',';
            writeJson(out, nlohmann::ordered_json(key));
            out += ':';
            writeJson(out, value);
        }
    }
    out += '}';
    return out;
}

// An sdk event gets two keys: op "load", format "banner" and unit "u1" give "load:banner" and
// "load:banner:u1", so it can be counted with or without the unit. A missing field leaves its part
// empty but keeps the colon.
TraceRecorder::Event TraceRecorder::keyOf(const std::string& kind,
                                          const engine::Trace::Fields& fields) {
    Event event;
    event.kind = kind;
    auto layout = kKinds.find(kind);
    if (layout != kKinds.end() && *layout->second.field)
        event.key = field(fields, layout->second.field);
    if (kind == "sdk") {
        event.key += ':';
        event.key += field(fields, "format");
        event.longKey = event.key;
        event.longKey += ':';
        event.longKey += field(fields, "unit");
    }
    if (kind == "sound") {
        std::string op = field(fields, "op");
        event.play = op == "play" || op == "oneshot";
    }
    return event;
}

void TraceRecorder::record(const std::string& kind, const engine::Trace::Fields& fields) {
    std::lock_guard lock(mutex_);
    Stamp stamp = lastStamp_;
    // Other threads reuse the last stamp and do not touch the clock. The clock runs with the mutex
    // held, so it must not call back into this recorder's locking methods.
    if (std::this_thread::get_id() == mainThread_ && clock_) stamp = lastStamp_ = clock_();
    if (keepCounts_) events_.push_back(keyOf(kind, fields));
    // Counting needs no text, so the line is not even built when neither a stream nor a digest
    // wants it.
    if (!out_ && !keepDigest_) return;
    std::string text = line(stamp, kind, fields);
    if (keepDigest_) addToDigest(digest_, text);
    if (out_) *out_ << text << '\n';
    noteWriteError();
}

void TraceRecorder::keepDigest() {
    std::lock_guard lock(mutex_);
    keepDigest_ = true;
}

TraceRecorder::Digest TraceRecorder::digest() const {
    std::lock_guard lock(mutex_);
    return digest_;
}

// Call with the mutex held and straight after the write, before another call can change errno. EIO
// stands in when errno is 0, because 0 means no failure here.
void TraceRecorder::noteWriteError() {
    // The first failure's reason: later writes on the failed stream say nothing.
    if (out_ && !*out_ && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

int TraceRecorder::writeError() const {
    std::lock_guard lock(mutex_);
    return writeError_;
}

void TraceRecorder::publishStamp() {
    std::lock_guard lock(mutex_);
    if (clock_) lastStamp_ = clock_();
}

void TraceRecorder::flush() {
    std::lock_guard lock(mutex_);
    if (out_) out_->flush();
    // A buffered stream may fail only when it is flushed, so the state is looked at again here.
    noteWriteError();
}

// Text is compared first, then numeric kinds by value: "2" matches "2.0", and 0.30005 matches
// "0.3" as they differ by no more than 0.0001. Text that does not parse as a number matches
// nothing by value.
bool TraceRecorder::keyMatches(const Event& event, const std::string& arg) {
    if (arg == "*") return true;
    if (event.key == arg || (!event.longKey.empty() && event.longKey == arg)) return true;
    auto layout = kKinds.find(event.kind);
    if (layout == kKinds.end() || !layout->second.numeric) return false;
    auto want = NumberText::parseDecimal(arg);
    auto have = NumberText::parseDecimal(event.key);
    return want && have && std::fabs(*want - *have) <= 1e-4;
}

// Gives 0 for everything when the recorder was made without keepCounts, since no events are
// stored.
int64_t TraceRecorder::count(const std::string& kind, const std::string& arg) const {
    std::lock_guard lock(mutex_);
    int64_t n = 0;
    for (const auto& e : events_)
        if (e.kind == kind && (kind != "sound" || e.play) && keyMatches(e, arg)) ++n;
    return n;
}

int64_t TraceRecorder::countPrefix(const std::string& kind, const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int64_t n = 0;
    for (const auto& e : events_) {
        if (e.kind != kind || (kind == "sound" && !e.play)) continue;
        // The long key begins with the short one, so a prefix of either matches: "load:ban" and
        // "load:banner:u" both find "load:banner:u1". An empty prefix matches each event of the
        // kind.
        const std::string& key = e.longKey.empty() ? e.key : e.longKey;
        if (key.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}

}  // namespace session
