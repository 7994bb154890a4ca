/*
 * Turns script text into a list of Commands, each with its line number. A line is split into
 * tokens, a two-word command name is put together, and the matching entry of kParsers reads the
 * arguments through an ArgReader into the command's words, numbers and flags. Only the shape is
 * checked here, such as number ranges, fixed choices and the form of a REF; whether the objects
 * named exist is left to the run. The first problem is thrown as a ScriptError with its line, so a
 * script with one bad line gives no commands at all.
 */
#include "runner/ScriptParser.h"

#include <functional>
#include <map>
#include <sstream>

#include "engine/Colour.h"
#include "runner/FieldName.h"
#include "runner/RefPath.h"
#include "runner/ScriptError.h"
#include "session/NumberText.h"
#include "session/TextList.h"
#include "session/TraceRecorder.h"
#include "shooter/AimDownSights.h"
#include "state/SceneNames.h"

namespace runner {

namespace {

using Token = ScriptTokenizer::Token;

// The table that info() searches: the second column says when a command may come, the third names
// a scene or is null. Each name must match its key in kParsers, two words being joined by one
// space as parseLine does it. A command that is in kParsers but not here still parses, but parse
// then skips the set-up check for it.
const std::vector<CommandInfo> kCommands = {
    {"fps", CommandTime::SetUp, nullptr},
    {"device memory", CommandTime::SetUp, nullptr},
    {"device net", CommandTime::Anytime, nullptr},
    {"device debug", CommandTime::SetUp, nullptr},
    {"pref", CommandTime::Anytime, nullptr},
    {"start", CommandTime::SetUp, nullptr},
    {"frames", CommandTime::Running, nullptr},
    {"wait", CommandTime::Running, nullptr},
    {"call", CommandTime::Running, nullptr},
    {"press", CommandTime::Running, nullptr},
    {"timescale", CommandTime::Anytime, nullptr},
    {"show", CommandTime::Running, nullptr},
    {"hide", CommandTime::Running, nullptr},
    {"set field", CommandTime::Running, nullptr},
    {"expect", CommandTime::Query, nullptr},
    {"print", CommandTime::Query, nullptr},
    {"kill", CommandTime::Running, state::scenes::GamePlay},
    {"kill-untagged", CommandTime::Running, state::scenes::GamePlay},
    {"hit", CommandTime::Running, state::scenes::GamePlay},
    {"damage", CommandTime::Running, state::scenes::GamePlay},
    {"heal", CommandTime::Running, state::scenes::GamePlay},
    {"hp", CommandTime::Running, state::scenes::GamePlay},
    {"aim", CommandTime::Running, state::scenes::GamePlay},
    {"hold grenade", CommandTime::Running, state::scenes::GamePlay},
    {"release grenade", CommandTime::Running, state::scenes::GamePlay},
    {"look", CommandTime::Running, state::scenes::GamePlay},
    {"scope", CommandTime::Running, state::scenes::GamePlay},
    {"zoom", CommandTime::Running, state::scenes::GamePlay},
    {"breath", CommandTime::Running, state::scenes::GamePlay},
    {"trigger", CommandTime::Running, state::scenes::GamePlay},
    {"aim-at", CommandTime::Running, state::scenes::GamePlay},
    {"ai", CommandTime::Anytime, nullptr},
    {"slowmo", CommandTime::Anytime, nullptr},
    {"killcam", CommandTime::Anytime, nullptr},
    {"ads delay", CommandTime::Anytime, nullptr},
    {"ads fill", CommandTime::Anytime, nullptr},
    {"ads close", CommandTime::Running, nullptr},
    {"ads reward", CommandTime::Running, nullptr},
    {"ads show-fail", CommandTime::Running, nullptr},
    {"video", CommandTime::Running, nullptr},
};

// Queries: how many arguments they take and what the arguments are.
enum class ArgShape { Ref, Field, Text, Kind, RefOrClass, CountArg };
// What an expected value must look like. A query whose value has one type checks it with
// the line; a field's type is known only when it is read, so a value of another type is
// an expectation that does not hold.
enum class ValueShape { Any, Number, Bool, Colour };
// `args` are read in order; after them `expect` reads `values` tokens, each of which must fit
// `shape`. The defaults suit a query with one value of any form, so a row gives only what differs.
struct QuerySpec {
    std::vector<ArgShape> args;
    ValueShape shape = ValueShape::Any;
    size_t values = 1;
};
// A query must be listed here to get past the parser and needs a branch in
// QueryEvaluator::evaluate to be answered. `expect position @target 1 2 3` gives one argument and
// three expected values.
const std::map<std::string, QuerySpec> kQueries = {
    {"shown", {{ArgShape::Ref}, ValueShape::Bool}},
    {"visible", {{ArgShape::Ref}, ValueShape::Bool}},
    {"pressable", {{ArgShape::Ref}, ValueShape::Bool}},
    {"text", {{ArgShape::Ref}}},
    {"value", {{ArgShape::Ref}, ValueShape::Number}},
    {"field", {{ArgShape::Field}}},
    {"pref", {{ArgShape::Text}, ValueShape::Number}},
    {"timescale", {{}, ValueShape::Number}},
    {"scene", {{}}},
    {"count", {{ArgShape::Kind, ArgShape::CountArg}, ValueShape::Number}},
    {"count-prefix", {{ArgShape::Kind, ArgShape::Text}, ValueShape::Number}},
    {"muted", {{ArgShape::RefOrClass}, ValueShape::Bool}},
    {"colour", {{ArgShape::Ref}, ValueShape::Colour}},
    {"position", {{ArgShape::Ref}, ValueShape::Number, 3}},
    {"yaw", {{ArgShape::Ref}, ValueShape::Number}},
    {"rotation", {{ArgShape::Ref}, ValueShape::Number, 4}},
    {"aimray", {{}, ValueShape::Number, 2}},
    {"fov", {{}, ValueShape::Number}},
    {"killcam", {{}, ValueShape::Bool}},
    {"npc", {{ArgShape::Ref}}},
    {"stance", {{ArgShape::Ref}}},
    {"detection", {{ArgShape::Ref}, ValueShape::Number}},
};

// Serves both to test the FORMAT of `ads fill` and to list the choices in its error.
const std::vector<std::string> kAdFormats = {"banner", "mrec",       "interstitial", "rewarded",
                                             "video",  "video-init", "analytics"};

std::string joined(const std::vector<std::string>& words) {
    return session::joinText(words, "|");
}

// Reads one line's arguments, naming the command in every complaint.
class ArgReader {
public:
    // Keeps a reference to the tokens: they must outlive the reader and must not grow while it is
    // in use. `from` is the index of the first token to read, which skips the command's own words.
    ArgReader(const std::vector<Token>& tokens, size_t from, std::string command)
        : tokens_(tokens), at_(from), command_(std::move(command)) {}

    bool more() const { return at_ < tokens_.size(); }
    // Does not test for the end of the line: call more() first.
    const std::string& peek() const { return tokens_[at_].text; }
    // Each call consumes one token; `what` is only the wording of the complaint when there is
    // none. The result refers into the token list.
    const std::string& next(const std::string& what) {
        if (!more()) fail("missing " + what);
        return tokens_[at_++].text;
    }
    double decimal(const std::string& what) {
        const std::string& text = next(what);
        auto value = session::NumberText::parseDecimal(text);
        if (!value) fail("bad number \"" + text + "\" for " + what);
        return *value;
    }
    double nonNegative(const std::string& what) {
        double value = decimal(what);
        if (value < 0) fail(what + " must not be negative");
        return value;
    }
    // Both limits are included. The result is a double because Command keeps its numbers that way,
    // and a double holds each 32-bit integer exactly.
    double integer(const std::string& what, int64_t lo, int64_t hi) {
        const std::string& text = next(what);
        auto value = session::NumberText::parseInteger(text);
        if (!value) {
            // Tells `1.5` from `abc`: the first is a number and is refused for not being whole,
            // the second is a bad number.
            if (session::NumberText::parseDecimal(text))
                fail(what + " must be a whole number, not " + text);
            fail("bad number \"" + text + "\" for " + what);
        }
        if (*value < lo || *value > hi)
            fail(what + " must lie in " + std::to_string(lo) + ".." + std::to_string(hi) +
                 ", not " + text);
        return static_cast<double>(*value);
    }
    std::string choice(const std::string& what, const std::vector<std::string>& options) {
        // The options are part of the wording, so a missing word is answered with the list as
        // well: `missing fill (yes|no)`.
        const std::string& text = next(what + " (" + joined(options) + ")");
        for (const auto& o : options)
            if (o == text) return text;
        fail(what + " must be " + joined(options) + ", not \"" + text + "\"");
    }
    // parseLine calls this after each command's parser, so a parser need not refuse surplus tokens
    // itself.
    void end() {
        if (more()) fail("unexpected \"" + peek() + "\"");
    }
    // As this does not return, choice can end in it without a value, and decimal can read its
    // result straight after the check. The line number is added later, in parse.
    [[noreturn]] void fail(const std::string& reason) const {
        throw ScriptError(command_ + ": " + reason);
    }

private:
    const std::vector<Token>& tokens_;
    size_t at_;
    std::string command_;
};

// The value stays text in the command. This only tests that it could be read as `shape`, so a typo
// stops the script at parsing and does not turn up later as a failed expectation.
void checkValueShape(ArgReader& args, ValueShape shape, const std::string& value) {
    switch (shape) {
        case ValueShape::Any:
            return;
        case ValueShape::Number:
            if (!session::NumberText::parseDecimal(value))
                args.fail("bad number \"" + value + "\" for VALUE");
            return;
        case ValueShape::Bool:
            if (value != "true" && value != "false")
                args.fail("VALUE must be true or false, not \"" + value + "\"");
            return;
        case ValueShape::Colour: {
            engine::Colour colour;
            // Seven characters are demanded besides Colour::parse, so no other length than
            // `#rrggbb` gets through.
            if (value.size() != 7 || !engine::Colour::parse(value, colour))
                args.fail("VALUE must be a colour #rrggbb, not \"" + value + "\"");
            return;
        }
    }
}

void checkRef(ArgReader& args, const std::string& text) {
    try {
        // Parsed for its ScriptError alone: the command keeps the text, which is parsed again when
        // it is resolved. The error goes through fail to put the command's name in front.
        RefPath::parse(text);
    } catch (const ScriptError& e) {
        args.fail(e.what());
    }
}

void checkField(ArgReader& args, const std::string& text) {
    try {
        // The last colon parts the object from its field, since a REF may hold hops with colons of
        // its own. `Foo#0:Bar.next:Text.colour` is checked as the REF `Foo#0:Bar.next` and the
        // field `Text.colour`; without a colon the whole text is the field.
        auto colon = text.rfind(':');
        if (colon != std::string::npos) RefPath::parse(text.substr(0, colon));
        FieldName::parse(colon == std::string::npos ? text : text.substr(colon + 1));
    } catch (const ScriptError& e) {
        args.fail(e.what());
    }
}

// A bare class name (`muted PlayerInput`) or a REF.
bool isBareClass(const std::string& text) {
    // Must agree with the function of the same name in QueryEvaluator.cpp, which decides at run
    // time how the argument is read.
    return text.find_first_of(".#/:@") == std::string::npos;
}

// The query's row in kQueries drives the reading: first its arguments, then, for `expect` only,
// its values. The arguments land in cmd.query.args in the order of the row, and evaluate reads
// them by that position.
void parseQuery(ArgReader& args, Command& cmd, bool withValue) {
    std::string name = args.next("a query");
    auto query = kQueries.find(name);
    if (query == kQueries.end()) args.fail("unknown query \"" + name + "\"");
    cmd.query.name = name;
    for (ArgShape shape : query->second.args) {
        std::string arg;
        switch (shape) {
            case ArgShape::Ref:
                arg = args.next("REF");
                checkRef(args, arg);
                break;
            case ArgShape::Field:
                arg = args.next("Class.field");
                checkField(args, arg);
                break;
            case ArgShape::Text:
                arg = args.next(name == "pref" ? "KEY" : "TEXT");
                break;
            case ArgShape::Kind:
                arg = args.next("KIND");
                if (!session::TraceRecorder::isKnownKind(arg))
                    args.fail("unknown trace kind \"" + arg +
                              "\" (kinds: " + joined(session::TraceRecorder::knownKinds()) + ")");
                break;
            case ArgShape::RefOrClass:
                arg = args.next("REF or CLASS");
                // A bare class name is taken as it is; QueryEvaluator::muted looks it up in the
                // registry when the command runs.
                if (!isBareClass(arg)) checkRef(args, arg);
                break;
            case ArgShape::CountArg:
                arg = args.next("ARG");
                // args[0] is the KIND stored by the turn before, so CountArg has to follow Kind in
                // the row. The argument is a REF for sounds only; other kinds take it as plain
                // text.
                if (cmd.query.args[0] == "sound" && arg != "*") checkRef(args, arg);
                break;
        }
        cmd.query.args.push_back(arg);
    }
    if (withValue) {
        // The values are first read and then checked, so `expect position @target 1 2` is refused
        // with `missing VALUE (3 numbers)` before the form of the other two is looked at.
        for (size_t i = 0; i < query->second.values; ++i)
            cmd.expected.push_back(
                args.next(query->second.values == 1
                              ? "VALUE"
                              : "VALUE (" + std::to_string(query->second.values) + " numbers)"));
        for (const auto& v : cmd.expected)
            checkValueShape(args, query->second.shape, v);
    }
    args.end();
}

// Options come in any order, each slot once. `head` and `body` share the slot `zone`, so `kill
// head body` is refused as given twice. `kill head range 25 explosion` gives the zone `head`, the
// range 25 and the flag `explosion`; a bare `kill` keeps `body` and 10.
void parseKillOptions(ArgReader& args, Command& cmd) {
    cmd.words["zone"] = "body";
    cmd.numbers["range"] = 10;
    std::set<std::string> seen;
    while (args.more()) {
        std::string option = args.peek();
        std::string slot = option == "head" || option == "body" ? "zone" : option;
        if (slot != "zone" && slot != "range" && slot != "explosion" && slot != "npc")
            args.fail("unexpected \"" + option +
                      "\" (options: head|body, range D, explosion, npc)");
        if (!seen.insert(slot).second) args.fail("\"" + option + "\" given twice");
        // Steps past the option that was only peeked at, so that the distance of `range` is the
        // next token.
        args.next(option);
        if (slot == "zone")
            cmd.words["zone"] = option;
        else if (slot == "range")
            cmd.numbers["range"] = args.nonNegative("range D");
        else
            cmd.flags.insert(slot);
    }
}

using Parse = std::function<void(ArgReader&, Command&)>;

// Commands of more than one word: the first word and the words that may follow.
const std::map<std::string, std::vector<std::string>> kCompound = {
    {"device", {"memory", "net", "debug"}},
    {"ads", {"delay", "fill", "close", "reward", "show-fail"}},
    {"set", {"field"}},
    {"hold", {"grenade"}},
    {"release", {"grenade"}},
};

// Keyed by the full name that parseLine builds. Command::word and Command::number throw
// logic_error for a key that was not stored, so a parser either fills a default, as `hit` does for
// its range, or stores the key only when the argument is written, as `call` does for `arg`; such a
// key must be tested with has() before it is read.
const std::map<std::string, Parse> kParsers = {
    {"fps",
     [](ArgReader& a, Command& c) {
         c.numbers["fps"] = a.decimal("N (frames per second)");
         // Zero has to be refused because the length of a frame is 1 / fps.
         if (c.numbers["fps"] <= 0 || c.numbers["fps"] > 100000)
             a.fail("N must lie above 0 and at most 100000");
     }},
    {"device memory",
     [](ArgReader& a, Command& c) { c.numbers["mb"] = a.integer("MB", 0, INT32_MAX); }},
    {"device net",
     [](ArgReader& a, Command& c) {
         c.words["net"] = a.choice("reachability", {"none", "carrier", "local"});
     }},
    {"device debug",
     [](ArgReader& a, Command& c) {
         // Only `on` leaves a flag; `off` leaves none, so flag("on") gives the answer. The other
         // two-way choices here work the same way, with `hold` or `yes` as the flag.
         if (a.choice("debug build", {"on", "off"}) == "on") c.flags.insert("on");
     }},
    {"pref",
     [](ArgReader& a, Command& c) {
         c.words["key"] = a.next("KEY");
         c.numbers["value"] = a.integer("VALUE", INT32_MIN, INT32_MAX);
     }},
    {"start", [](ArgReader& a, Command& c) { c.words["scene"] = a.next("SCENE"); }},
    {"frames", [](ArgReader& a, Command& c) { c.numbers["count"] = a.integer("N", 0, INT32_MAX); }},
    {"wait", [](ArgReader& a, Command& c) { c.numbers["seconds"] = a.nonNegative("SECONDS"); }},
    {"call",
     [](ArgReader& a, Command& c) {
         const std::string& target = a.next("Class.Method");
         // Split at the first dot, with text required on both sides: `Foo.Bar` gives the class
         // `Foo` and the method `Bar`, while `.Bar` and `Foo.` are refused. A second dot would
         // stay in the method name.
         auto dot = target.find('.');
         if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
             a.fail("\"" + target + "\" is not Class.Method");
         c.words["class"] = target.substr(0, dot);
         c.words["method"] = target.substr(dot + 1);
         // `arg` is stored only when it was written, which is how a call without an argument can
         // be told from one with it.
         if (a.more()) c.words["arg"] = a.next("ARG");
     }},
    {"press",
     [](ArgReader& a, Command& c) {
         c.words["ref"] = a.next("REF");
         checkRef(a, c.words["ref"]);
     }},
    {"show",
     [](ArgReader& a, Command& c) {
         c.words["ref"] = a.next("REF");
         checkRef(a, c.words["ref"]);
     }},
    {"hide",
     [](ArgReader& a, Command& c) {
         c.words["ref"] = a.next("REF");
         checkRef(a, c.words["ref"]);
     }},
    {"timescale", [](ArgReader& a, Command& c) { c.numbers["value"] = a.decimal("V"); }},
    {"set field",
     [](ArgReader& a, Command& c) {
         c.words["target"] = a.next("Class.name or REF:Class.name");
         checkField(a, c.words["target"]);
         // Taken as any text, because the type of the field is not known before the run.
         c.words["value"] = a.next("VALUE");
     }},
    {"expect", [](ArgReader& a, Command& c) { parseQuery(a, c, true); }},
    {"print", [](ArgReader& a, Command& c) { parseQuery(a, c, false); }},
    {"kill", parseKillOptions},
    {"kill-untagged", parseKillOptions},
    {"hit",
     [](ArgReader& a, Command& c) {
         c.words["zone"] = "body";
         c.numbers["range"] = 10;
         // Unlike in `kill`, the order is fixed: zone, amount, range. The zone is optional but
         // stands before the required AMOUNT, so it is peeked at first. `hit 30` keeps `body` and
         // 10; `hit head 30 range 5` sets all three.
         if (a.more() && (a.peek() == "head" || a.peek() == "body"))
             c.words["zone"] = a.next("zone");
         c.numbers["amount"] = a.nonNegative("AMOUNT");
         if (a.more()) {
             // Consumes the word `range`; a choice of one refuses anything else in its place.
             a.choice("option", {"range"});
             c.numbers["range"] = a.nonNegative("range D");
         }
     }},
    {"damage", [](ArgReader& a, Command& c) { c.numbers["amount"] = a.nonNegative("AMOUNT"); }},
    {"heal", [](ArgReader& a, Command& c) { c.numbers["amount"] = a.nonNegative("AMOUNT"); }},
    {"hp", [](ArgReader& a, Command& c) { c.numbers["value"] = a.decimal("VALUE"); }},
    {"aim",
     [](ArgReader& a, Command& c) {
         c.words["kind"] = a.choice("what to aim at", {"enemy", "metal", "wall", "none"});
     }},
    {"hold grenade", [](ArgReader&, Command&) {}},
    {"release grenade", [](ArgReader&, Command&) {}},
    {"look",
     [](ArgReader& a, Command& c) {
         c.numbers["right"] = a.decimal("DX (degrees of yaw)");
         c.numbers["up"] = a.decimal("DY (degrees of pitch)");
     }},
    {"scope",
     [](ArgReader& a, Command& c) {
         if (a.choice("scope button", {"on", "off"}) == "on") c.flags.insert("on");
     }},
    {"zoom",
     [](ArgReader& a, Command& c) {
         // Steps are counted from 1, and the last one is allowed too.
         c.numbers["step"] = a.integer("N (zoom step)", 1, shooter::AimDownSights::kZoomStepCount);
     }},
    {"breath",
     [](ArgReader& a, Command& c) {
         if (a.choice("breath button", {"hold", "release"}) == "hold") c.flags.insert("hold");
     }},
    {"aim-at",
     [](ArgReader& a, Command& c) {
         c.words["ref"] = a.next("REF");
         checkRef(a, c.words["ref"]);
     }},
    {"trigger",
     [](ArgReader& a, Command& c) {
         if (a.choice("fire button", {"hold", "release"}) == "hold") c.flags.insert("hold");
     }},
    {"ai",
     [](ArgReader& a, Command& c) {
         if (a.choice("NPC attacks", {"on", "off"}) == "on") c.flags.insert("on");
     }},
    {"slowmo",
     [](ArgReader& a, Command& c) {
         c.numbers["chance"] = a.decimal("CHANCE");
         if (c.numbers["chance"] < 0 || c.numbers["chance"] > 1) a.fail("CHANCE must lie in 0..1");
     }},
    {"killcam",
     [](ArgReader& a, Command& c) {
         if (a.choice("kill cam", {"on", "off"}) == "on") c.flags.insert("on");
     }},
    {"ads delay",
     [](ArgReader& a, Command& c) { c.numbers["seconds"] = a.nonNegative("SECONDS"); }},
    {"ads fill",
     [](ArgReader& a, Command& c) {
         c.words["format"] = a.choice("FORMAT", kAdFormats);
         if (a.choice("fill", {"yes", "no"}) == "yes") c.flags.insert("yes");
     }},
    {"ads close", [](ArgReader&, Command&) {}},
    {"ads reward", [](ArgReader&, Command&) {}},
    {"ads show-fail", [](ArgReader&, Command&) {}},
    {"video",
     [](ArgReader& a, Command& c) {
         c.words["outcome"] = a.choice("outcome", {"complete", "skip", "unknown", "show-fail"});
     }},
};

// `expect colour REF #ff8000` and `set field REF:Text.colour #ff8000`: a value that is
// missing because it was written as a bare colour is that colour, not a comment.
void takeBareColour(std::vector<Token>& tokens, const std::string& comment) {
    // Three tokens mean that the value is the one thing missing, since both forms need a fourth.
    // When the value was written in another way, the text after it stays a comment.
    bool colourDue =
        tokens.size() == 3 && ((tokens[0].text == "expect" && tokens[1].text == "colour") ||
                               (tokens[0].text == "set" && tokens[1].text == "field"));
    if (!colourDue || comment.empty()) return;
    // Only the first word counts, so `#ff8000 warm` gives `#ff8000`. A word that is not a colour
    // changes nothing, and the command then fails for its missing VALUE.
    std::string word = comment.substr(0, comment.find_first_of(" \t"));
    engine::Colour colour;
    if (!engine::Colour::parse(word, colour)) return;
    tokens.push_back({word, false});
}

}  // namespace

// Gives null for an unknown name. The pointer leads into kCommands, so it stays valid while the
// program runs.
const CommandInfo* ScriptParser::info(const std::string& name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

Command ScriptParser::parseLine(std::vector<Token> tokens, const std::string& comment) {
    Command cmd;
    // A line without tokens gives a Command with an empty name, which is the sign for parse to
    // skip it.
    if (tokens.empty()) return cmd;
    // Has to come before the first ArgReader, because it may add a token to the vector that the
    // readers refer to.
    takeBareColour(tokens, comment);
    size_t from = 1;
    std::string name = tokens[0].text;
    auto compound = kCompound.find(name);
    if (compound != kCompound.end()) {
        ArgReader head(tokens, 1, name);
        // For `ads fill banner yes` the second word is found in kCompound, the name becomes `ads
        // fill` and the arguments begin at token 2. A lone `ads` fails here with the list of words
        // that may follow.
        std::string sub = head.choice("what", compound->second);
        name += ' ';
        name += sub;
        from = 2;
    }
    auto parser = kParsers.find(name);
    if (parser == kParsers.end()) throw ScriptError("unknown command \"" + name + "\"");
    cmd.name = name;
    ArgReader args(tokens, from, name);
    parser->second(args, cmd);
    args.end();
    return cmd;
}

std::vector<Command> ScriptParser::parse(const std::string& script) {
    std::vector<Command> commands;
    // Some editors begin a UTF-8 file with a byte order mark: it is not part of line 1.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // A script shorter than the mark simply does not match. Only the mark is cut off, so line
    // numbers are not affected.
    bool marked = script.compare(0, byteOrderMark.size(), byteOrderMark) == 0;
    std::istringstream lines(marked ? script.substr(byteOrderMark.size()) : script);
    std::string line;
    int number = 0;
    // 0 means that no `start` has come yet, which works because lines are numbered from 1.
    int startedOn = 0;
    while (std::getline(lines, line)) {
        // Counted before anything can throw, and for blank lines too, so the number is the one an
        // editor shows.
        ++number;
        Command cmd;
        try {
            std::string comment;
            auto tokens = ScriptTokenizer::split(line, &comment);
            cmd = parseLine(std::move(tokens), comment);
        } catch (const ScriptError& e) {
            // Thrown anew because the errors made further down carry no line.
            throw ScriptError(e.what(), number);
        }
        if (cmd.name.empty()) continue;
        cmd.line = number;
        const CommandInfo* about = info(cmd.name);
        // Tested before the set-up rule: `start` is a SetUp command itself, and a second one would
        // otherwise be told to come before start.
        if (cmd.name == "start" && startedOn)
            throw ScriptError("start comes once per script (the app started on line " +
                                  std::to_string(startedOn) + ")",
                              number);
        if (about && about->when == CommandTime::SetUp && startedOn)
            throw ScriptError(
                cmd.name + " must come before start (line " + std::to_string(startedOn) + ")",
                number);
        // Set after both checks, so that the first `start` is not refused on its own account.
        if (cmd.name == "start") startedOn = number;
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace runner
