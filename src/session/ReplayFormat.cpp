/*
 * Converts the parts of a recording to single lines of JSON and back. The writing side leaves out
 * values equal to their default, and the parsing side puts those same defaults back, so both must
 * agree on each key, default and range. Pointer and size are coded against the previous frame, so
 * writer and reader have to walk the frames in the same order from the same starting state.
 * Parsing checks type and range before narrowing a value, and reports a bad one by throwing
 * ReplayError.
 */
#include "session/ReplayFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "session/WindowLimits.h"

namespace session {

namespace {

using Json = nlohmann::json;
using Line = nlohmann::ordered_json;  // written in the order set

// Beyond these a value is no window's: a file that holds one was not written by the game.
constexpr double kLongestRecordedFrame = 3600;  // seconds
// Checked on both signs, for look, pointer, press and release alike.
constexpr double kFarthestPointer = 1e6;        // pixels, travel or position
// Bounds the sizes in the header and in frames. It is a different constant from
// WindowLimits::kLargestSide, which parseHeader applies on top to the opening size.
constexpr int kLargestSide = 65536;
// 1048576 either way, well inside an int, so wholeOr can narrow the checked value without loss.
constexpr int64_t kMostNotches = 1 << 20;
// 1296000, which is more than kFarthestPointer. That is why "turn" is checked on its own in
// parseFrame and not through pairOr.
constexpr double kWidestTurn = 360 * 3600;  // degrees a controller turns in a frame

// Thrown without a line number, since a single line doesn't know its place; ReplayReader::parse
// catches the error and adds it.
[[noreturn]] void bad(const std::string& key, const std::string& what) {
    throw ReplayError("\"" + key + "\" " + what);
}

// The reference points into `line`, so it is good only as long as `line` lives. A value that is
// not an object has no keys and counts as missing the field.
const Json& fieldAt(const Json& line, const char* key) {
    auto it = line.find(key);
    if (it == line.end()) bad(key, "is missing");
    return *it;
}

// Both ends of the range are allowed, so a "dt" of 0 passes. The finite test is needed as well,
// because a NaN would slip through both comparisons.
double numberAt(const Json& line, const char* key, double least, double most) {
    const Json& value = fieldAt(line, key);
    if (!value.is_number()) bad(key, "is not a number");
    double number = value.get<double>();
    if (!std::isfinite(number) || number < least || number > most)
        bad(key, "is out of range (" + value.dump() + ")");
    return number;
}

// Goes by how the number is written: 3 passes, but 3.0 is a floating-point value in JSON and is
// refused. Both ends of the range are allowed.
int64_t wholeAt(const Json& line, const char* key, int64_t least, int64_t most) {
    const Json& value = fieldAt(line, key);
    if (!value.is_number_integer()) bad(key, "is not a whole number");
    // Unsigned values beyond int64 read as a negative one here, and fail the range.
    int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX
                         ? std::numeric_limits<int64_t>::min()
                         : value.get<int64_t>();
    if (number < least || number > most) bad(key, "is out of range (" + value.dump() + ")");
    return number;
}

// A missing flag is false, matching setFlag, which writes only true ones. A flag that is there but
// not a boolean, such as 1, is an error and is not taken as false.
bool flagAt(const Json& line, const char* key) {
    if (!line.contains(key)) return false;
    const Json& value = fieldAt(line, key);
    if (!value.is_boolean()) bad(key, "is not true or false");
    return value.get<bool>();
}

std::string textAt(const Json& line, const char* key) {
    if (!line.contains(key) || !line.at(key).is_string()) bad(key, "is missing or not a text");
    return line.at(key).get<std::string>();
}

// [x, y] of finite numbers within `most` of 0.
std::pair<double, double> pairAt(const Json& line, const char* key, double most) {
    // The array test and the size test come first, so that value[0] and value[1] exist when they
    // are looked at.
    const Json& value = fieldAt(line, key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        bad(key, "is not a pair of numbers");
    double x = value[0].get<double>(), y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > most || std::fabs(y) > most)
        bad(key, "is out of range (" + value.dump() + ")");
    return {x, y};
}

// Reads through pairAt, so both sides are already at most kLargestSide and the casts to int can't
// overflow. 800.0 passes as 800, while 800.5 and -1 are refused. 0 is allowed here.
std::pair<int, int> sizeAt(const Json& line, const char* key) {
    auto [w, h] = pairAt(line, key, kLargestSide);
    if (w < 0 || h < 0 || w != std::floor(w) || h != std::floor(h))
        bad(key, "is not a size in whole pixels");
    return {static_cast<int>(w), static_cast<int>(h)};
}

void setFlag(Line& line, const char* key, bool value) {
    if (value) line[key] = true;
}

// `none` is the value that means nothing happened. It has to be the same one parseFrame passes to
// wholeOr for that key, or a left-out field would come back changed.
void setWhole(Line& line, const char* key, int value, int none) {
    if (value != none) line[key] = value;
}

// Floats widen to double exactly, so narrowing on reading gives the same bits: 0.1f is written as
// 0.10000000149011612 and comes back as 0.1f.
void setPair(Line& line, const char* key, double x, double y) {
    line[key] = {x, y};
}

// A field added to these must be written and read here too, or a replay would miss it.
static_assert(sizeof(PlayerCommands) == 64, "record every player command in ReplayFormat");
static_assert(sizeof(PointerEvents) == 28, "record every pointer event in ReplayFormat");
static_assert(sizeof(WindowEvents) == 12, "record every window event in ReplayFormat");

}  // namespace

std::string ReplayFormat::gameVersion() {
    return LONGSHOT_VERSION;
}

// Optional parts are written only when set, and parseHeader takes their absence as empty. A script
// and its name go together: parseHeader demands "scriptName" once "script" is there.
std::string ReplayFormat::headerLine(const ReplayHeader& header) {
    Line line;
    line["replay"] = kMark;
    line["format"] = kFormat;
    line["version"] = LONGSHOT_VERSION;
    line["seed"] = header.seed;
    line["start"] = header.startScene;
    if (header.script) {
        line["script"] = *header.script;
        line["scriptName"] = header.scriptName;
    }
    line["prefs"] = header.prefs;
    line["memory"] = header.memoryMB;
    line["ads"] = header.adSettings;
    if (!header.adPacing.empty()) line["adPacing"] = header.adPacing;
    line["size"] = {header.width, header.height};
    if (!header.settingsPage.empty()) line["settings"] = header.settingsPage;
    // Indent -1 keeps everything on one line, with line breaks inside the script escaped as \n;
    // the reader splits the file at real line breaks, so this is essential. Bytes that are not
    // valid UTF-8 become the replacement character, where the default setting would throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `before` must be the frame written just before this one, or for the first frame an empty one
// with the header's size. The reader rebuilds pointer and size from the same chain, so a skipped
// frame would shift every later value that was left out.
std::string ReplayFormat::frameLine(const ReplayFrame& frame, const ReplayFrame& before) {
    Line line;
    line["f"] = frame.frame;
    line["dt"] = frame.realDelta;
    const PlayerCommands& c = frame.commands;
    // One non-zero axis is enough to write both, since the reader expects a pair: a look of (0, 3)
    // becomes [0.0,3.0].
    if (c.lookX != 0 || c.lookY != 0) setPair(line, "look", c.lookX, c.lookY);
    setFlag(line, "fire", c.fireHeld);
    setFlag(line, "shot", c.firePressed);
    setFlag(line, "scope", c.scopeHeld);
    setFlag(line, "reload", c.reload);
    setFlag(line, "grenade", c.grenadeHeld);
    // -1 stands for no choice here, because 0 is a weapon parseFrame accepts.
    setWhole(line, "weapon", c.selectWeapon, -1);
    setWhole(line, "wheel", c.wheel, 0);
    setWhole(line, "zoom", c.zoomKeys, 0);
    setWhole(line, "wheelGuns", c.wheelGunSteps, 0);
    setFlag(line, "breath", c.breathHeld);
    setFlag(line, "pause", c.pause);
    if (c.turnX != 0 || c.turnY != 0) setPair(line, "turn", c.turnX, c.turnY);
    setWhole(line, "guns", c.weaponSteps, 0);
    setFlag(line, "padAim", c.aimTouched);
    setWhole(line, "focusX", c.focusX, 0);
    setWhole(line, "focusY", c.focusY, 0);
    setFlag(line, "padPress", c.pressFocused);
    setFlag(line, "padBack", c.padBack);
    setFlag(line, "padButton", c.padButton);
    setFlag(line, "touch", c.touchInUse);
    const PointerEvents& p = frame.pointer;
    // Absence means unmoved, not zero. A pointer that goes from (100, 50) to (0, 0) is written,
    // and one that rests at (100, 50) is written only in the frame it got there.
    if (p.x != before.pointer.x || p.y != before.pointer.y) setPair(line, "pointer", p.x, p.y);
    setFlag(line, "held", p.held);
    // The key itself is the flag: parseFrame sets `pressed` from its presence, so a press at (0,
    // 0) has to be written too.
    if (p.pressed) setPair(line, "press", p.pressX, p.pressY);
    if (p.released) setPair(line, "release", p.releaseX, p.releaseY);
    const WindowEvents& e = frame.events;
    setFlag(line, "quit", e.quit);
    setFlag(line, "focusLost", e.focusLost);
    setFlag(line, "minimised", e.minimised);
    setFlag(line, "restored", e.restored);
    setFlag(line, "fullscreen", e.toggleFullscreen);
    setFlag(line, "escape", e.escape);
    setWhole(line, "input", e.pressedInput, 0);
    if (frame.width != before.width || frame.height != before.height)
        line["size"] = {frame.width, frame.height};
    return line.dump();
}

// isCheck knows this line by its "after" key, as isTraceMark knows a mark by "traced". A frame
// line must therefore never use either key.
std::string ReplayFormat::checkLine(const ReplayCheck& check) {
    Line line;
    line["after"] = check.frame;
    line["notices"] = check.notices;
    line["closes"] = check.closes;
    return line.dump();
}

std::string ReplayFormat::traceMarkLine(const TraceMark& mark) {
    Line line;
    line["traced"] = mark.frame;
    line["lines"] = mark.lines;
    // Padded with zeros to a fixed 16 digits, so a hash of 255 becomes "00000000000000ff" and
    // parseTraceMark can tell a shortened one by its length.
    line["hash"] = fmt::format("{:016x}", mark.hash);
    return line.dump();
}

// Checks the mark first, then format and version, and only then the fields. A recording from
// another version is thus reported as such and not as one with some field missing or wrong.
ReplayHeader ReplayFormat::parseHeader(const Json& line) {
    if (!line.is_object() || !line.contains("replay") || line["replay"] != kMark)
        throw ReplayError(
            "this is not a Longshot recording: its first line does not begin "
            "with {\"replay\":\"" +
            std::string(kMark) + "\"");
    ReplayHeader header;
    std::string version = line.contains("version") && line["version"].is_string()
                              ? line["version"].get<std::string>()
                              : "(no version)";
    // A missing or non-integer format counts as 0, which differs from kFormat and is refused
    // below.
    int format = line.contains("format") && line["format"].is_number_integer()
                     ? line["format"].get<int>()
                     : 0;
    if (format != kFormat || version != LONGSHOT_VERSION)
        throw ReplayError("recorded by longshot " + version + " in replay format " +
                          std::to_string(format) + ", and this is longshot " + LONGSHOT_VERSION +
                          " (replay format " + std::to_string(kFormat) +
                          "): a recording plays again only in the version that made it");
    header.format = format;
    header.version = version;
    // Not read through wholeAt, which stops at INT64_MAX: a seed may use all 64 bits. The parser
    // stores whole numbers without a minus sign as unsigned, so this test also turns away -1 and
    // 1.0.
    const Json& seed = fieldAt(line, "seed");
    if (!seed.is_number_unsigned()) bad("seed", "is not a whole number 0 or more");
    header.seed = seed.get<uint64_t>();
    header.startScene = textAt(line, "start");
    if (line.contains("script")) {
        header.script = textAt(line, "script");
        header.scriptName = textAt(line, "scriptName");
    }
    const Json& prefs = fieldAt(line, "prefs");
    if (!prefs.is_object()) bad("prefs", "is not an object of keys and whole numbers");
    // Each value is looked up again by its key, so that an error names the preference at fault.
    // The range is that of the 32-bit store entry it is narrowed to.
    for (const auto& [key, value] : prefs.items())
        header.prefs[key] = static_cast<int32_t>(wholeAt(prefs, key.c_str(), INT32_MIN, INT32_MAX));
    header.memoryMB = static_cast<int32_t>(wholeAt(line, "memory", 0, INT32_MAX));
    const Json& ads = fieldAt(line, "ads");
    if (!ads.is_array()) bad("ads", "is not a list of settings");
    for (const auto& setting : ads) {
        if (!setting.is_string()) bad("ads", "holds something other than a text");
        header.adSettings.push_back(setting.get<std::string>());
    }
    if (line.contains("adPacing")) {
        const Json& pacing = line["adPacing"];
        if (!pacing.is_array()) bad("adPacing", "is not a list of settings");
        for (const auto& setting : pacing) {
            if (!setting.is_string()) bad("adPacing", "holds something other than a text");
            header.adPacing.push_back(setting.get<std::string>());
        }
    }
    std::tie(header.width, header.height) = sizeAt(line, "size");
    if (line.contains("settings")) header.settingsPage = textAt(line, "settings");
    // The window opens at this size: no larger than the command line may ask for.
    if ((header.width != 0 || header.height != 0) &&
        !WindowLimits::fits(header.width, header.height))
        bad("size", "is a window of " + std::to_string(header.width) + "x" +
                        std::to_string(header.height) + ", larger than the game opens (" +
                        std::to_string(WindowLimits::kLargestSide) + " a side and 7680x4320 " +
                        "pixels at most)");
    return header;
}

// Undoes frameLine: each key that is absent gets the default that frameLine leaves out, and
// pointer and size come from `before`. Whether the frame number follows the last one is for
// ReplayReader::parse to check.
ReplayFrame ReplayFormat::parseFrame(const Json& line, const ReplayFrame& before) {
    ReplayFrame frame;
    if (!line.is_object()) throw ReplayError("a frame line is not a JSON object");
    frame.frame = wholeAt(line, "f", 1, INT64_MAX);
    frame.realDelta = numberAt(line, "dt", 0, kLongestRecordedFrame);
    // The fallback is returned as it is; only a value found in the line is checked against the
    // range.
    auto pairOr = [&](const char* key, double x, double y) {
        return line.contains(key) ? pairAt(line, key, kFarthestPointer)
                                  : std::pair<double, double>{x, y};
    };
    auto wholeOr = [&](const char* key, int64_t least, int64_t most, int none) {
        return line.contains(key) ? static_cast<int>(wholeAt(line, key, least, most)) : none;
    };
    PlayerCommands& c = frame.commands;
    auto look = pairOr("look", 0, 0);
    c.lookX = static_cast<float>(look.first);
    c.lookY = static_cast<float>(look.second);
    c.fireHeld = flagAt(line, "fire");
    c.firePressed = flagAt(line, "shot");
    c.scopeHeld = flagAt(line, "scope");
    c.reload = flagAt(line, "reload");
    c.grenadeHeld = flagAt(line, "grenade");
    // A written -1 is refused, as only a missing key stands for no choice.
    c.selectWeapon = wholeOr("weapon", 0, 8, -1);
    c.wheel = wholeOr("wheel", -kMostNotches, kMostNotches, 0);
    c.zoomKeys = wholeOr("zoom", -kMostNotches, kMostNotches, 0);
    c.wheelGunSteps = wholeOr("wheelGuns", -kMostNotches, kMostNotches, 0);
    c.breathHeld = flagAt(line, "breath");
    c.pause = flagAt(line, "pause");
    auto turn =
        line.contains("turn") ? pairAt(line, "turn", kWidestTurn) : std::pair<double, double>{0, 0};
    c.turnX = static_cast<float>(turn.first);
    c.turnY = static_cast<float>(turn.second);
    c.weaponSteps = wholeOr("guns", -kMostNotches, kMostNotches, 0);
    c.aimTouched = flagAt(line, "padAim");
    c.focusX = wholeOr("focusX", -kMostNotches, kMostNotches, 0);
    c.focusY = wholeOr("focusY", -kMostNotches, kMostNotches, 0);
    c.pressFocused = flagAt(line, "padPress");
    c.padBack = flagAt(line, "padBack");
    c.padButton = flagAt(line, "padButton");
    c.touchInUse = flagAt(line, "touch");
    PointerEvents& p = frame.pointer;
    // Falls back on the last position and not on (0, 0), as the pointer stays where it was when
    // nothing is written.
    auto at = pairOr("pointer", before.pointer.x, before.pointer.y);
    p.x = static_cast<float>(at.first);
    p.y = static_cast<float>(at.second);
    p.held = flagAt(line, "held");
    p.pressed = line.contains("press");
    // With no press the position is (-1, -1); `pressed` above tells whether it counts. Release
    // works the same way.
    auto press = pairOr("press", -1, -1);
    p.pressX = static_cast<float>(press.first);
    p.pressY = static_cast<float>(press.second);
    p.released = line.contains("release");
    auto release = pairOr("release", -1, -1);
    p.releaseX = static_cast<float>(release.first);
    p.releaseY = static_cast<float>(release.second);
    WindowEvents& e = frame.events;
    e.quit = flagAt(line, "quit");
    e.focusLost = flagAt(line, "focusLost");
    e.minimised = flagAt(line, "minimised");
    e.restored = flagAt(line, "restored");
    e.toggleFullscreen = flagAt(line, "fullscreen");
    e.escape = flagAt(line, "escape");
    e.pressedInput = wholeOr("input", INT32_MIN, INT32_MAX, 0);
    // The size carries over until a frame line gives a new one. That one goes through sizeAt
    // alone, without the window limits the header's size must meet.
    frame.width = before.width;
    frame.height = before.height;
    if (line.contains("size")) std::tie(frame.width, frame.height) = sizeAt(line, "size");
    return frame;
}

ReplayCheck ReplayFormat::parseCheck(const Json& line) {
    ReplayCheck check;
    check.frame = wholeAt(line, "after", 1, INT64_MAX);
    // The range starts at 0, so the cast to unsigned can't turn a negative count into a huge one.
    check.notices = static_cast<uint64_t>(wholeAt(line, "notices", 0, INT64_MAX));
    check.closes = static_cast<int>(wholeAt(line, "closes", 0, INT32_MAX));
    return check;
}

TraceMark ReplayFormat::parseTraceMark(const Json& line) {
    TraceMark mark;
    mark.frame = wholeAt(line, "traced", 1, INT64_MAX);
    mark.lines = wholeAt(line, "lines", 0, INT64_MAX);
    const std::string hash = textAt(line, "hash");
    // from_chars takes upper or lower case digits but no "0x" or sign for an unsigned value. The
    // length test refuses short or long texts, and the end test those with a stray character, such
    // as a "g" in the last place. 16 digits fill 64 bits exactly, so no overflow is possible.
    auto [end, error] = std::from_chars(hash.data(), hash.data() + hash.size(), mark.hash, 16);
    if (hash.size() != 16 || error != std::errc() || end != hash.data() + hash.size())
        bad("hash", "is not 16 hexadecimal digits");
    return mark;
}

}  // namespace session
