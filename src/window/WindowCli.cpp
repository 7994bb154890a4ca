/*
 * Declares the window's command-line options and, once they are parsed, checks them and starts the
 * game. The parser writes straight into one shared set of options, which the run step then reads.
 * Sizes, ad settings, folders and output paths are tested before the app is built, so a mistake
 * ends with a message and a usage status instead of an opened window. A replay, headless or in the
 * window, goes through its own checks and takes its options from the recording.
 */
#include "window/WindowCli.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/PrintableText.h"
#include "engine/SaveFolder.h"
#include "engine/TextFile.h"
#include "platform/StandInSettings.h"
#include "runner/ScriptRunner.h"
#include "session/DataFolder.h"
#include "session/ReplayFormat.h"
#include "session/ReplayReader.h"
#include "session/StoreClash.h"
#include "session/WindowLimits.h"
#include "window/WindowApp.h"
#include "window/WindowOptions.h"
#include "window/WindowSettingsSheet.h"

namespace window {

namespace {

constexpr int kUsageError = 2;

// One static object, because the parser keeps references to its fields after addOptions has
// returned, and run must read the very same fields.
WindowOptions& options() {
    static WindowOptions o;
    return o;
}

// The raw text of --ads, kept apart from the options until parseAdSettings splits it. A replay
// looks at it to tell whether the option was given.
std::string& adText() {
    static std::string text;
    return text;
}

// Null until addOptions has registered the subcommand, so run tests the pointer before it asks
// whether the command was used.
CLI::App*& replayCommand() {
    static CLI::App* command = nullptr;
    return command;
}

// A frame count is a whole number from 0 to the largest int; the library's own check
// would print the range of a double in 309 digits.
CLI::Validator frameCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The parse must use up the whole text: "12x" stops at the x and is refused,
            // "99999999999" is out of range, and "-3" parses but is negative. By CLI11's
            // convention a returned text is the error and an empty one means the value passes.
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                value < 0)
                return "takes a whole number 0.." + std::to_string(INT_MAX) + ", not " + text;
            return "";
        },
        "N");
}

void addOptions(CLI::App& cli) {
    WindowOptions& o = options();
    // Set before the option is declared, so the folder found stands unless --assets replaces it.
    // It may be empty, which is reported only after parsing.
    o.assets = session::DataFolder::find().string();
    cli.add_option("--assets", o.assets, "Scene data folder (window)");
    cli.add_option("--save", o.save, "Keep the preference store in this folder (window)");
    cli.add_option("--start", o.startScene,
                   "Scene to start on, after the boot scene's survivors (window)");
    cli.add_option("--screenshot", o.screenshot, "Draw the game, write this PNG and quit");
    cli.add_option("--frames", o.frames, "Frames to run first (then quit, without --screenshot)")
        ->check(frameCount());
    cli.add_option("--script", o.script, "Runner commands to play before the frames");
    cli.add_option("--size", o.size, "Window size WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--verbose", o.verbose,
                 "Show every line of the game's log on the console, not only warnings and errors "
                 "(the log file keeps them all)");
    cli.add_option("--trace", o.trace, "Write what the game did as JSON lines (window)");
    cli.add_option("--stats", o.stats, "Write frame times, start-up time and memory as JSON");
    cli.add_option("--render-scale", o.renderScale,
                   "Draw the 3D view at this share of the window's pixels, 0.25 to 1 "
                   "(default: 1, or less in software OpenGL)")
        ->check(CLI::Range(0.25f, 1.0f));
    cli.add_option("--shadow-size", o.shadowSize,
                   "Texels across the sun's shadow map, 0 for no shadows (default: by quality)")
        ->check(CLI::Range(0, 4096));
    cli.add_option("--layout", o.layout,
                   "Write where each UI element of the last frame was drawn as JSON");
    cli.add_option("--settings", o.settingsTab,
                   "Open the settings sheet at start on this page: controls, sound, display "
                   "or keys")
        ->check(CLI::IsMember({"controls", "sound", "display", "keys"}));
    // For tests: a virtual controller and window events, played at set frames (see
    // WindowTestInput.h). Not in --help: a player has no use for it.
    cli.add_option("--test-input", o.testInput)->group("");
    cli.add_option("--ads", adText(),
                   "Ad stand-ins for a demo, comma-separated: delay=SECONDS, FORMAT=yes|no "
                   "(banner, mrec, interstitial, rewarded, video, video-init, analytics), "
                   "and their pacing: cap=SECONDS between full-screen ads (default 90; "
                   "cap=0 shows every ad asked for), first=SECONDS without one on a first "
                   "launch (120), rewarded-daily=N videos for each placement in a run (10); "
                   "e.g. \"delay=2,interstitial=no\"");
    cli.add_option("--record", o.record,
                   "Record the session to FILE (JSON lines), to play again with `longshot replay "
                   "FILE`; attach it to a bug report");
    cli.add_option("--replay", o.replayFile,
                   "Play a recording in the window. Keys: Space pauses and goes on, + and - "
                   "(or ] and [) change the speed from 0.25x to 4x, . or Right steps a frame "
                   "while paused, Esc ends");

    auto* replay = cli.add_subcommand(
        "replay",
        "Play a recording of a window session headless, frame for frame as it was played");
    // Fills the same field as --replay. What tells a headless replay from one in the window is
    // whether this subcommand was used, not the field.
    replay->add_option("FILE", o.replayFile, "The recording (from longshot --record FILE)")
        ->required();
    replay->add_option("--trace", o.trace,
                       "Write the trace as JSON lines to FILE: the same as the session's --trace");
    replay->add_option("--until", o.until, "Stop after this many frames")->check(frameCount());
    replay->add_option("--assets", o.assets, "Scene data folder (holds scenes/)");
    replayCommand() = replay;
}

// The recording to play, read and checked before anything starts; its start becomes the
// window's options. Usage errors (status 2) name the file and the line.
bool loadReplay(WindowOptions& o) {
    session::ReplayLog log;
    try {
        log = session::ReplayReader::read(o.replayFile);
    } catch (const session::ReplayError& fault) {
        // The line number is added only when the error has one; a zero leaves just the file name.
        std::cerr << "longshot: " << o.replayFile
                  << (fault.line() ? ":" + std::to_string(fault.line()) : std::string()) << ": "
                  << fault.what() << "\n";
        return false;
    }
    // Only a warning: the whole frames before the cut are still played.
    if (log.cutLine)
        std::cerr << "longshot: " << o.replayFile << ":" << log.cutLine
                  << ": the last line is cut short (the game stopped while writing it); "
                     "playing the "
                  << log.frames.size() << " whole frames before it\n";
    const session::ReplayHeader& header = log.header;
    // A throwaway object that only tests the settings, pacing first. The texts themselves are what
    // goes on to the options.
    platform::StandInSettings check;
    std::vector<std::string> settings = header.adPacing;
    settings.insert(settings.end(), header.adSettings.begin(), header.adSettings.end());
    for (const auto& setting : settings) {
        if (std::string problem = check.apply(setting); !problem.empty()) {
            std::cerr << "longshot: " << o.replayFile << ":1: the ad setting \"" << setting
                      << "\": " << problem << "\n";
            return false;
        }
    }
    // Filled only because pageNamed needs somewhere to put its answer; the options keep the page
    // by name. An empty name passes, as no page was asked for.
    WindowSettingsSheet::Page page{};
    if (!header.settingsPage.empty() &&
        !WindowSettingsSheet::pageNamed(header.settingsPage, page)) {
        std::cerr << "longshot: " << o.replayFile << ":1: \""
                  << engine::PrintableText::of(header.settingsPage)
                  << "\" is no page of the settings sheet\n";
        return false;
    }
    // The options are written only from here on, so a recording refused above leaves them as they
    // were.
    o.seed = header.seed;
    o.startScene = header.startScene;
    o.scriptText = header.script;
    // Without a script in the recording the name is emptied too, so the two fields agree.
    o.script = header.script ? header.scriptName : "";
    o.adSettings = header.adSettings;
    o.adPacing = header.adPacing;
    o.settingsTab = header.settingsPage;
    // The window opens at the recorded size, so that what it shows is what the player saw.
    if (header.width > 0 && header.height > 0) o.width = header.width, o.height = header.height;
    // The move comes last because header refers into log, and everything above reads through it.
    o.replay = std::make_shared<const session::ReplayLog>(std::move(log));
    return true;
}

// A session recorded from a script keeps the script itself, which a replay plays first.
bool readScriptForRecording(WindowOptions& o) {
    std::string why;
    // A dash reads descriptor 0, standard input. Both ways share the runner's size limit, and the
    // text is kept because piped input cannot be read a second time.
    auto text = o.script == "-"
                    ? engine::TextFile::readDescriptor(0, runner::ScriptRunner::kLargestScript, why)
                    : engine::TextFile::read(o.script, runner::ScriptRunner::kLargestScript, why);
    if (!text) {
        std::cerr << "longshot: cannot read the script " << o.script << ": " << why << "\n";
        return false;
    }
    o.scriptText = *text;
    return true;
}

int runReplay(WindowOptions& o, bool headless) {
    // Must be worked out before loadReplay, which fills the script, start scene and settings page
    // from the recording and would make them look given. --frames 0 counts as given, while --start
    // counts only when it names a scene other than Splash.
    const std::pair<const char*, bool> clashes[] = {
        {"--record", !o.record.empty()},
        {"--script", !o.script.empty()},
        {"--screenshot", !o.screenshot.empty()},
        {"--start", o.startScene != state::scenes::Splash},
        {"--frames", o.frames >= 0},
        {"--ads", !adText().empty()},
        {"--settings", !o.settingsTab.empty()}};
    for (const auto& [option, given] : clashes) {
        if (given) {
            std::cerr << "longshot: " << option
                      << " does not go with a replay: the recording says how the session went\n";
            return kUsageError;
        }
    }
    if (o.assets.empty()) {
        std::cerr << "longshot: " << session::DataFolder::notFoundMessage() << "\n";
        return kUsageError;
    }
    // A replay keeps its store in memory, but the player's save is still there to hit.
    if (auto clash = session::storeClash("--trace", o.trace, o.save); !clash.empty()) {
        std::cerr << "longshot: " << clash << "\n";
        return kUsageError;
    }
    if (!o.trace.empty() && o.trace != "-" &&
        std::filesystem::weakly_canonical(o.trace) ==
            std::filesystem::weakly_canonical(o.replayFile)) {
        std::cerr << "longshot: --trace " << o.trace << " is the recording itself\n";
        return kUsageError;
    }
    if (!loadReplay(o)) return kUsageError;
    o.headless = headless;
    return WindowApp(o).run();
}

// "delay=2,fill.interstitial=no": each setting checked now, so a mistake is told before the
// window opens. "fill." before a format may be left out.
bool parseAdSettings(WindowOptions& o) {
    // With "delay=2,fill.interstitial=no" the first round takes "delay=2" and leaves the rest; the
    // second drops the five characters of "fill." and keeps "interstitial=no". With no comma left,
    // rest becomes empty and the loop ends.
    std::string rest = adText();
    platform::StandInSettings check;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string setting = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        if (setting.rfind("fill.", 0) == 0) setting.erase(0, 5);
        // Doubled or trailing commas leave empty pieces, which are passed over without an error.
        if (setting.empty()) continue;
        std::string problem = check.apply(setting);
        if (!problem.empty()) {
            std::cerr << "longshot: --ads " << adText() << ": " << problem << "\n";
            return false;
        }
        o.adSettings.push_back(setting);
    }
    return true;
}

// "WIDTHxHEIGHT" within the window's limits.
bool parseSize(WindowOptions& o) {
    // Without --size the width and height keep their defaults.
    if (o.size.empty()) return true;
    size_t cross = o.size.find_first_of("xX");
    auto side = [](const std::string& digits, int& out) {
        // At most five digits, so the number stays below 100000 and std::stoi cannot overflow. The
        // real limits are applied afterwards by fits.
        if (digits.empty() || digits.size() > 5) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        out = std::stoi(digits);
        return true;
    };
    // "1280x720" splits at index 4 into 1280 and 720. In "12x34x5" the second x falls into the
    // height and is refused as a non-digit. A bad height can leave the width already written,
    // which does no harm as run stops there.
    return cross != std::string::npos && side(o.size.substr(0, cross), o.width) &&
           side(o.size.substr(cross + 1), o.height) &&
           session::WindowLimits::fits(o.width, o.height);
}

int run() {
    WindowOptions& o = options();
    // CLI11's App converts to true once its command has been parsed. This comes first, so a
    // headless replay never reaches the size and ad parsing below.
    if (replayCommand() && *replayCommand()) return runReplay(o, true);
    if (!parseSize(o)) {
        std::cerr << "longshot: --size " << o.size
                  << ": expected WIDTHxHEIGHT, such as 1280x720, each side 1 to "
                  << session::WindowLimits::kLargestSide << " and 7680x4320 pixels at most\n";
        return kUsageError;
    }
    if (!parseAdSettings(o)) return kUsageError;
    if (o.assets.empty()) {
        std::cerr << "longshot: " << session::DataFolder::notFoundMessage() << "\n";
        return kUsageError;
    }
    // Worked out here only for the clash checks below; the options keep --save as it was given.
    const std::filesystem::path saveFolder =
        o.save.empty() ? engine::defaultSaveFolder() : std::filesystem::path(o.save);
    const std::pair<const char*, const std::string&> outputs[] = {{"--trace", o.trace},
                                                                  {"--stats", o.stats},
                                                                  {"--layout", o.layout},
                                                                  {"--screenshot", o.screenshot},
                                                                  {"--record", o.record}};
    // Runs before the app exists, so an output path that clashes with the player's store is
    // refused before anything is written to it.
    for (const auto& [option, path] : outputs) {
        if (auto clash = session::storeClash(option, path, saveFolder); !clash.empty()) {
            std::cerr << "longshot: " << clash << "\n";
            return kUsageError;
        }
    }
    // Comes before the script is read: --script does not go with a replay, so standard input is
    // not consumed just to be refused.
    if (!o.replayFile.empty()) return runReplay(o, false);
    if (!o.record.empty() && !o.script.empty() && !readScriptForRecording(o)) return kUsageError;
    return WindowApp(o).run();
}

}  // namespace

// A static object, so the reference stays good for the whole program. The caller has to let
// addOptions register and the parser finish before it calls run.
const session::FrontEnd& windowFrontEnd() {
    static const session::FrontEnd frontEnd{addOptions, run};
    return frontEnd;
}

}  // namespace window
