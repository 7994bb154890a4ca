/*
 * Turns a script into an exit status: the text is read and parsed whole, a headless app is built
 * with a trace recorder listening to it, and the commands then run one after another until one
 * fails. Each command passes the timing and scene checks before its handler is looked up in
 * `table_`; the core handlers are lambdas over this object, so `fps_`, `frame_` and the target
 * carry over from one command to the next. The setup order matters: the app takes its listener
 * from the trace, and the handlers and resolvers take the engine from the app. At the end the app
 * is closed first and the trace flushed after it, and only then is the trace checked for write
 * errors.
 */
#include "runner/ScriptRunner.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/TextFile.h"
#include "runner/CommandExtensions.h"
#include "runner/ScriptError.h"
#include "runner/ScriptTokenizer.h"
#include "session/NumberText.h"
#include "session/TextList.h"
#include "state/SceneNames.h"

namespace runner {

namespace {

// Quotes the tokens one by one before joining them, so a failed `expect` shows where one expected
// value ends and the next begins.
std::string joinedQuoted(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens)
        session::appendSeparated(out, " ", ScriptTokenizer::quote(t));
    return out;
}

// An empty list reads as "none", so the message for an unknown scene never ends in a blank.
std::string sceneList(const std::vector<std::string>& names) {
    return names.empty() ? "none" : session::joinText(names, ", ");
}

}  // namespace

// Nothing is opened until `run`. Both streams are kept by reference and must outlive the runner,
// because the destructor still writes to them through `finish`.
ScriptRunner::ScriptRunner(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// Covers the ways out of `run` that return before its own `finish`, such as a syntax error after
// the trace was opened.
ScriptRunner::~ScriptRunner() {
    finish();
}

// Turns a wait into whole frames, rounding up. The range test is written as a negated "less than"
// so that NaN takes the same way out as a huge product; the limit lies below the int64_t maximum,
// which keeps the casts further down in range.
int64_t ScriptRunner::framesFor(double seconds, double fps) {
    // The product of two decimals misses a whole number by a few units in the last place
    // (1.1 x 60 = 66.00000000000001): that noise is not a frame more. A wait of less than
    // a frame, however short, is still one.
    double exact = seconds * fps;
    // Beyond what the count can hold, a wait is simply longer than any run may wait.
    if (!(exact < kFramesBeyondCount)) return std::numeric_limits<int64_t>::max();
    // The nearest whole number is the candidate: 1.1 s at 60 fps rounds to 66, and the excess of
    // about 1e-14 is far below the tolerance of 6.6e-11, so the result is 66 and not 67.
    double whole = std::round(exact);
    if (whole > 0 && std::fabs(exact - whole) <= 1e-12 * whole) return static_cast<int64_t>(whole);
    // Real fractions go up: 0.025 s at 60 fps is 1.5 and gives 2 frames, 0.001 s is 0.06 and gives
    // 1. Zero seconds stays at 0 frames.
    return static_cast<int64_t>(std::ceil(exact));
}

// Text given in the options wins over the path and is not measured against `kLargestScript`, which
// limits only what is read here. A failed read throws without a line, so `run` reports it under
// the program's name and not as SCRIPT:LINE.
std::string ScriptRunner::readScript() const {
    if (options_.scriptText) return *options_.scriptText;
    std::string why;
    std::optional<std::string> text =
        options_.script == "-" ? engine::TextFile::readDescriptor(STDIN_FILENO, kLargestScript, why)
                               : engine::TextFile::read(options_.script, kLargestScript, why);
    if (!text) {
        std::string name =
            options_.script == "-" ? "from standard input" : "file " + options_.script;
        throw ScriptError("cannot read the script " + name + ": " + why);
    }
    return *text;
}

// The recorder is created even when no trace is wanted, with a null stream, because the app's
// listener, the clock and the queries all use it.
void ScriptRunner::openTrace() {
    std::ostream* traceOut = nullptr;
    if (options_.traceFile == "-") {
        traceOut = &out_;
    } else if (!options_.traceFile.empty()) {
        traceFile_.open(options_.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile_) throw ScriptError("cannot write the trace file " + options_.traceFile);
        traceOut = &traceFile_;
    }
    trace_ = std::make_unique<session::TraceRecorder>(traceOut);
    if (options_.keepTraceDigest) trace_->keepDigest();
}

void ScriptRunner::openApp() {
    // The clock is set before the app exists, so it gives time 0 until there is an engine. It
    // reads `frame_` at each call, so stamps follow the count that `runFrames` keeps.
    trace_->setClock([this] {
        double time = engine::Engine::exists() ? engine::Engine::get().time().realTime : 0;
        return session::TraceRecorder::Stamp{frame_, time};
    });

    session::GameApp::Options options;
    options.assets = options_.assets;
    options.saveFolder = options_.saveFolder;
    options.seed = options_.seed;
    options.startingPrefs = options_.startingPrefs;
    options.logFile = options_.logFile;
    options.rotateLogs = options_.rotateLogs;
    options.headless = true;
    options.traceListener = trace_->listener();
    options.extraClasses = options_.extraClasses;
    app_ = std::make_unique<session::GameApp>(std::move(options));

    // The resolver gets a callback and not the object itself, so a reference to the target sees
    // whatever `setTarget` stored last.
    refs_ = std::make_unique<RefResolver>(app_->engine(), [this] { return target(); });
    fields_ = std::make_unique<FieldAccess>(*refs_, app_->engine());
    queries_ = std::make_unique<QueryEvaluator>(*app_, *refs_, *trace_);
    // Needs `app_` in place, since the handlers capture its engine by reference. Core commands are
    // registered first, then the extensions, then those passed in by the options.
    registerCore();
    registerCommandExtensions(table_);
    if (options_.extraCommands) options_.extraCommands(table_);
}

int ScriptRunner::run() {
    const std::string& name = options_.script;
    std::vector<Command> commands;
    try {
        std::string script = readScript();
        // A trace file from an earlier run never survives this one, not even a script
        // that stops at its syntax.
        openTrace();
        // Parsing the whole script before the app is built means a fault on the last line is
        // reported without any scene having run.
        commands = ScriptParser::parse(script);
        openApp();
    } catch (const ScriptError& e) {
        if (e.line())
            err_ << name << ":" << e.line() << ": " << e.what() << '\n';
        else
            err_ << "longshot run: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err_ << "longshot run: " << e.what() << '\n';
        return 2;
    }
    int status = runCommands(commands);
    // Handed over only when every command held and the app is still running; after a failure or a
    // quit the script's own status stands.
    if (status == 0 && options_.afterScript && !app_->hasQuit()) {
        // Whoever plays on steps the engine itself: the trace counts frames as the engine
        // does, which agrees with the runner's count up to here.
        trace_->setClock(session::TraceRecorder::engineClock());
        status = options_.afterScript(*app_, *trace_);
    }
    // Must come before `traceWritten`, since closing the app can still add to the trace, and
    // before the test of `lostAtClose_`, which is set in there.
    finish();
    // A failed script keeps its own status: 1 stays 1 even if the trace was cut short, and only a
    // 0 turns into `kNotWritten`.
    if (!traceWritten()) return status == 0 ? kNotWritten : status;
    // A run asked to keep its store that ends with values it could not keep did not do what
    // it was asked, as a trace that was not written.
    if (lostAtClose_ > 0 && status == 0) return kNotWritten;
    return status;
}

// Closing the file pushes out what is still buffered, so a write that fails only at that point
// shows in `fail()` below. When the trace goes to standard output or nowhere, the file was never
// opened and the recorder's own error decides.
bool ScriptRunner::traceWritten() {
    if (traceFile_.is_open()) traceFile_.close();
    int error = trace_ ? trace_->writeError() : 0;
    if (error == 0 && !traceFile_.fail()) return true;
    // A full disk cuts the trace short: the run did not do what it was asked.
    std::string where =
        options_.traceFile == "-" ? "to standard output" : "to the file " + options_.traceFile;
    // The system's reason is added only when the recorder has an error number; a failure seen by
    // the file stream alone has none.
    err_ << "longshot run: the trace could not be written " << where
         << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return false;
}

// Stops at the first command that throws, and the ones after it do not run.
int ScriptRunner::runCommands(const std::vector<Command>& commands) {
    const std::string& name = options_.script;
    for (const auto& command : commands) {
        std::string where = name + ":" + std::to_string(command.line) + ": ";
        try {
            execute(command);
        } catch (const ExpectationFailed& e) {
            err_ << where << e.what() << '\n';
            // A failed expectation is the one fault that gives 1, and its handler stands ahead of
            // the general one so that it is told apart. Pressing a hidden button ends here, while
            // pressing an object without a Button ends with 2.
            return 1;
        } catch (const std::exception& e) {
            // A script fault, a scene that cannot be built, or a fault nobody expected:
            // each ends the run with its message, never with a crash.
            err_ << where << e.what() << '\n';
            return 2;
        } catch (...) {
            err_ << where << "unexpected fault\n";
            return 2;
        }
    }
    return 0;
}

// Runs from both `run` and the destructor. Once `app_` is reset, a second call only flushes.
// Exceptions are reported and stopped here, since one leaving a destructor would end the process.
void ScriptRunner::finish() {
    try {
        // The app's end: every object destroyed, the store made durable.
        if (app_) {
            // The count is kept in a member because `run` needs it after the app is gone; the
            // store's warning is read before the reset for the same reason.
            lostAtClose_ = app_->close();
            if (lostAtClose_ > 0) {
                err_ << "longshot run: " << lostAtClose_ << " changed values could not be saved in "
                     << options_.saveFolder.string() << ": " << app_->lastStoreWarning() << '\n';
            }
            app_.reset();
        }
    } catch (const std::exception& e) {
        err_ << "longshot run: " << e.what() << '\n';
    }
    if (trace_) trace_->flush();
    out_.flush();
}

// Throws unless the command can run now; when it returns, the command has a handler.
void ScriptRunner::checkAllowed(const Command& command, const CommandInfo& info) const {
    if (info.when != CommandTime::Query && app_->hasQuit())
        throw ScriptError(fmt::format("{}: the app has quit", command.name));
    // Every command the parser knows has its handler: one without is a fault of the runner.
    if (!table_.find(command.name))
        throw ScriptError(fmt::format("{} has no handler", command.name));
    // Queries leave here, past the quit test and the handler test but before those on start and
    // scene, so they work before `start` and after a quit.
    if (info.when == CommandTime::Query) return;
    if (info.when == CommandTime::SetUp && app_->started())
        throw ScriptError(fmt::format("{} must come before start", command.name));
    if (info.when == CommandTime::Running && !app_->started())
        throw ScriptError(
            fmt::format("{} needs a scene, and none is loaded (start comes first)", command.name));
    if (info.scene && app_->engine().activeScene() != info.scene)
        throw ScriptError(fmt::format("{} needs the scene \"{}\" (the active scene is \"{}\")",
                                      command.name, info.scene, app_->engine().activeScene()));
}

// The checks come before the stamp and the handler, so a refused command has changed nothing in
// the app. If the handler throws, the quit is not settled here and the run ends in `runCommands`.
void ScriptRunner::execute(const Command& command) {
    const CommandInfo* info = ScriptParser::info(command.name);
    if (!info) throw ScriptError(fmt::format("unknown command \"{}\"", command.name));
    checkAllowed(command, *info);
    trace_->publishStamp();  // for what the command's notices write from their own thread
    (*table_.find(command.name))(*this, command);
    app_->settleQuit();  // a press or call may have asked the app to quit
}

std::shared_ptr<engine::GameObject> ScriptRunner::resolve(const std::string& ref) {
    return refs_->resolve(ref);
}

// `struck_` remembers that a target was named, because an expired weak pointer looks just like one
// never set. Passing null clears both.
void ScriptRunner::setTarget(const std::shared_ptr<engine::GameObject>& enemy) {
    target_ = enemy;
    struck_ = enemy != nullptr;
}

// Null means that no target was named; one that was named and has since been destroyed throws
// instead, so a script cannot mistake the one for the other.
std::shared_ptr<engine::GameObject> ScriptRunner::target() const {
    auto enemy = target_.lock();
    if (struck_ && !enemy) throw ScriptError("@target: the enemy it named is gone");
    return enemy;
}

// A quit during the frames ends the loop early and is no error; it shows only when a later command
// that needs the app is refused.
void ScriptRunner::runFrames(int64_t count) {
    for (int64_t i = 0; i < count && !app_->hasQuit(); ++i) {
        // Notices delivered before the frame happen between frames: they carry the frame
        // and time that have passed, as a command here would.
        trace_->publishStamp();
        // Counted before the step, so the clock already reads 1 while the first frame runs.
        ++frame_;
        app_->step(frameLength());
    }
}

// Both scenes are checked before the app starts, so a misspelt name is reported with the list of
// known ones. Splash is required whatever scene the script asks for, because the app starts with
// it.
void ScriptRunner::start(const std::string& scene) {
    if (!app_->hasScene(state::scenes::Splash))
        throw ScriptError(fmt::format(
            "the scene folder {} has no scene \"{}\" to start the app with",
            session::GameApp::scenesFolder(options_.assets).string(), state::scenes::Splash));
    if (!app_->hasScene(scene))
        throw ScriptError(fmt::format("unknown scene \"{}\" (scenes: {})", scene,
                                      sceneList(app_->scenes().sceneNames())));
    app_->start(scene);
}

// The method's declared argument kind decides how the word is read. Class, method and argument are
// all checked before an instance is looked up, so a mistake in the script is reported as such even
// when no such component exists.
void ScriptRunner::call(const Command& command) {
    const std::string& className = command.word("class");
    const std::string& methodName = command.word("method");
    const engine::ClassInfo& info = refs_->classNamed(className);
    const engine::MethodInfo* method = info.method(methodName);
    if (!method) throw ScriptError("class " + className + " has no method \"" + methodName + "\"");
    std::string what = className + "." + methodName;
    engine::MethodArg arg;
    arg.kind = method->arg;
    bool given = command.has("arg");
    switch (method->arg) {
        case engine::ArgKind::None:
            if (given) throw ScriptError(what + " takes no argument");
            break;
        case engine::ArgKind::Int: {
            auto value =
                given ? session::NumberText::parseInteger(command.word("arg")) : std::nullopt;
            // A missing argument and one that is no whole number both arrive here as an empty
            // value. The range test makes the cast below exact: 2147483647 passes, 2147483648 is
            // refused.
            if (!value || *value < INT32_MIN || *value > INT32_MAX)
                throw ScriptError(what + " takes a 32-bit whole number argument");
            arg.i = static_cast<int32_t>(*value);
            break;
        }
        case engine::ArgKind::String:
            if (!given) throw ScriptError(what + " takes a text argument");
            arg.s = command.word("arg");
            break;
    }
    auto component = refs_->firstOf(className);
    app_->engine().callMethod(*component, *method, arg);
}

// Separates two kinds of failure: an object without a Button is a script fault, while a button
// that is hidden or not pressable is a failed expectation about the game's state. Hidden is tested
// first and so is the reason given when both apply.
void ScriptRunner::press(const std::string& ref) {
    auto object = refs_->resolve(ref);
    auto* button = object->GetComponent<engine::Button>();
    if (!button) throw ScriptError("object " + object->path() + " has no Button to press");
    if (!object->activeInHierarchy())
        throw ExpectationFailed("pressable", "hidden (" + object->path() + ")");
    if (!button->pressable)
        throw ExpectationFailed("pressable", "not pressable (" + object->path() + ")");
    app_->engine().press(*button);
}

void ScriptRunner::expect(const Command& command) {
    ScriptValue actual = queries_->evaluate(command.query);
    if (!actual.matches(command.expected))
        throw ExpectationFailed(joinedQuoted(command.expected), actual.quoted());
}

// The lambdas hold `this` and a reference to the app's engine, so the table is usable only while
// `app_` lives. The handlers leave the RunContext argument unused because they reach the runner
// directly.
void ScriptRunner::registerCore() {
    using C = const Command&;
    auto& engine = app_->engine();
    // Changes both the length of each later frame and the number of frames a later `wait` runs.
    table_.add("fps", [this](RunContext&, C c) { fps_ = c.number("fps"); });
    table_.add("device memory", [&engine](RunContext&, C c) {
        engine.device().memoryMB = static_cast<int32_t>(c.number("mb"));
    });
    table_.add("device net", [&engine](RunContext&, C c) {
        const std::string& net = c.word("net");
        // Any word other than "none" and "carrier" selects the local network.
        engine.device().reachability = net == "none" ? engine::Reachability::NotReachable
                                       : net == "carrier"
                                           ? engine::Reachability::ReachableViaCarrierDataNetwork
                                           : engine::Reachability::ReachableViaLocalAreaNetwork;
    });
    table_.add("device debug",
               [&engine](RunContext&, C c) { engine.device().debugBuild = c.flag("on"); });
    table_.add("pref", [&engine](RunContext&, C c) {
        engine.prefs().SetInt(c.word("key"), static_cast<int32_t>(c.number("value")));
    });
    table_.add("start", [this](RunContext&, C c) { start(c.word("scene")); });
    table_.add("frames",
               [this](RunContext&, C c) { runFrames(static_cast<int64_t>(c.number("count"))); });
    table_.add("wait", [this](RunContext&, C c) {
        int64_t frames = framesFor(c.number("seconds"), fps_);
        // Also catches the int64_t maximum that `framesFor` returns for a product beyond its
        // range. At 60 fps the limit is about 35.8 million seconds.
        if (frames > INT32_MAX) throw ScriptError("wait: too long a wait");
        runFrames(frames);
    });
    table_.add("call", [this](RunContext&, C c) { call(c); });
    table_.add("press", [this](RunContext&, C c) { press(c.word("ref")); });
    table_.add("timescale", [&engine](RunContext&, C c) {
        engine.setTimeScale(static_cast<float>(c.number("value")));
    });
    table_.add("show",
               [this](RunContext&, C c) { refs_->resolve(c.word("ref"))->SetActive(true); });
    table_.add("hide",
               [this](RunContext&, C c) { refs_->resolve(c.word("ref"))->SetActive(false); });
    table_.add("set field",
               [this](RunContext&, C c) { fields_->write(c.word("target"), c.word("value")); });
    table_.add("expect", [this](RunContext&, C c) { expect(c); });
    // Writes to the same stream as a trace sent to "-", so the two then share one output.
    table_.add("print",
               [this](RunContext&, C c) { out_ << queries_->evaluate(c.query).printed() << '\n'; });
}

}  // namespace runner
