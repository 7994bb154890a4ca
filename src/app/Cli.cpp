/*
 * Parses the command line and passes control to the one subcommand named, to the front end when
 * none is, or to the help text when there is no front end either. The options are bound to locals
 * of runCli, which CLI11 fills during the parse; the chosen command reads them afterwards. Both
 * validate and run check their folders before building anything on them and explain a refusal on
 * standard error. What they return becomes the exit status.
 */
#include "app/Cli.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "balance/BalanceCommand.h"
#include "engine/Engine.h"
#include "engine/LogRotation.h"
#include "engine/PrintableText.h"
#include "engine/SaveFolder.h"
#include "engine/SceneLoader.h"
#include "engine/SqlitePrefBackend.h"
#include "platform/AnalyticsService.h"
#include "runner/ScriptRunner.h"
#include "session/DataFolder.h"
#include "session/FrontEnd.h"
#include "session/GameClasses.h"
#include "session/StoreClash.h"
#include "state/SceneNames.h"

namespace app {

namespace {

// Bad arguments, missing folders, scene faults and exceptions that reach runCli share this status,
// so only the message tells them apart.
constexpr int kUsageError = 2;

int validate(const std::filesystem::path& dir) {
    if (dir.empty()) {
        std::cerr << "longshot validate: " << session::DataFolder::notFoundMessage() << '\n';
        return kUsageError;
    }
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "longshot validate: no folder " << dir.string() << '\n';
        return kUsageError;
    }
    auto folder = session::GameApp::scenesFolder(dir);
    // DIR may also be the scene folder itself: when it holds no scene folder of its own, the scene
    // files are looked for directly in it.
    if (!std::filesystem::is_directory(folder)) folder = dir;
    engine::Engine engine;  // its registry holds the engine's own classes
    // The loader works from this registry, so the game's classes go in before it checks files that
    // name them.
    session::registerGameClasses(engine.registry());
    engine::SceneLoader loader(folder, engine.registry());
    auto faults = loader.validateAll();
    // The game starts on these three and cannot go on without any of them.
    const auto names = loader.sceneNames();
    // A missing scene becomes a fault in the same path-first form as the loader's: for a folder F
    // and a scene S, it starts with F/S.json and a colon.
    for (const char* scene :
         {state::scenes::Splash, state::scenes::MainMenu, state::scenes::GamePlay})
        if (std::find(names.begin(), names.end(), scene) == names.end())
            faults.push_back((folder / (std::string(scene) + ".json")).string() +
                             ": missing: the game cannot start without the scene \"" + scene +
                             "\"");
    for (const auto& fault : faults)
        std::cerr << engine::PrintableText::of(fault) << '\n';
    // The status waits until every fault is printed, so one run shows them all.
    if (!faults.empty()) return kUsageError;
    std::cout << engine::PrintableText::of(folder.string()) << ": " << names.size()
              << " scene files, no faults\n";
    return 0;
}

// Takes the options by value because they are moved into the runner at the end; the checks go from
// assets to save folder to trace file, and the first that fails ends the run before the script
// starts.
int run(runner::RunOptions options) {
    if (options.assets.empty()) {
        std::cerr << "longshot run: " << session::DataFolder::notFoundMessage() << '\n';
        return kUsageError;
    }
    auto scenes = session::GameApp::scenesFolder(options.assets);
    if (!std::filesystem::is_directory(scenes)) {
        std::cerr << "longshot run: no scene folder " << scenes.string() << '\n';
        return kUsageError;
    }
    if (!options.saveFolder.empty()) {
        std::error_code error;
        // The error_code form does not throw, and its result is false for a folder that already
        // exists, so the is_directory test below decides. The system's reason is added to the
        // message only if there is one.
        std::filesystem::create_directories(options.saveFolder, error);
        if (!std::filesystem::is_directory(options.saveFolder)) {
            std::cerr << "longshot run: cannot use the save folder " << options.saveFolder.string()
                      << (error ? ": " + error.message() : "") << '\n';
            return kUsageError;
        }
    }
    // A non-empty answer is the message to show. This has to come before the move below, after
    // which the options can no longer be relied on.
    if (auto clash = session::storeClash("--trace", options.traceFile, options.saveFolder);
        !clash.empty()) {
        std::cerr << "longshot run: " << clash << '\n';
        return kUsageError;
    }
    runner::ScriptRunner runner(std::move(options), std::cout, std::cerr);
    return runner.run();
}

// A seed is a whole number that fits 64 bits; left alone, the conversion would wrap "-1"
// round to the largest seed.
CLI::Validator seedNumber() {
    // CLI11 runs the validator on the raw text before converting it; an empty string means
    // accepted, anything else is the error shown.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars takes no sign or leading space for an unsigned type, and stops at the
            // first character that is no digit. So "-1" fails outright, "12x" reads 12 but stops
            // short of the end, and 18446744073709551616 is out of range; all three are refused.
            if (text.empty() || error != std::errc() || end != text.data() + text.size())
                return "takes a whole number 0.." + std::to_string(UINT64_MAX) + ", not " + text;
            return "";
        },
        "N");
}

// Where a player finds what the game keeps, as this machine's folders resolve.
std::string whereFilesGo() {
    auto shown = [](const std::filesystem::path& folder, const char* otherwise) {
        return folder.empty() ? std::string(otherwise) : folder.string();
    };
    const std::string save = shown(engine::defaultSaveFolder(), "(no home folder: in memory)");
    const std::string logs = shown(engine::defaultLogFolder(), "(no home folder: not kept)");
    std::string text = "Files:\n";
    // File names come from the classes that own them, and the oldest log's name from LogRotation's
    // own limit, so the help follows when those change.
    text += "  Saves      " + save + "/" + engine::SqlitePrefBackend::kFileName + "\n";
    text += "             ($XDG_DATA_HOME/longshot; --save DIR puts them in DIR)\n";
    text += "  Analytics  " + save + "/" + platform::AnalyticsService::kEventsFile + "\n";
    text += "             (beside the saves)\n";
    text += "  Logs       " + logs + "/longshot.log\n";
    text += "             ($XDG_STATE_HOME/longshot; the window's run before it in\n";
    text +=
        "             longshot.old.log, older ones back to " +
        engine::LogRotation::runLog("longshot.log", engine::LogRotation::kOldRunsKept).string() +
        ")\n";
    text += "A bug report is best with the logs, the analytics file and a recording of\n";
    text += "the session (longshot --record FILE; longshot replay FILE plays it again).";
    return text;
}

}  // namespace

int runCli(int argc, char** argv, const session::FrontEnd* frontEnd) {
    CLI::App cli{"Longshot, a first-person sniper game"};
    cli.footer(whereFilesGo());
    cli.set_version_flag("--version", std::string("longshot ") + LONGSHOT_VERSION);
    // None is allowed, for the window or the help; two on one line are a usage error.
    cli.require_subcommand(0, 1);

    runner::RunOptions runOptions;
    // The --assets options of run and balance both write to this string, which cannot clash as
    // only one subcommand is accepted. It may be empty when no data folder is found; run then says
    // so.
    std::string assets = session::DataFolder::find().string();
    std::string save;
    auto* runCommand = cli.add_subcommand("run", "Play a script headless and deterministically");
    runCommand->add_option("SCRIPT", runOptions.script, "Script file, or - for standard input")
        ->required();
    runCommand->add_option("--save", save, "Keep the preference store in DIR (created if missing)");
    runCommand->add_option("--trace", runOptions.traceFile,
                           "Write the trace as JSON lines to FILE (- for standard output)");
    runCommand->add_option("--assets", assets, "Scene data folder (holds scenes/)")
        ->capture_default_str();
    runCommand->add_option("--seed", runOptions.seed, "Seed of every random choice")
        ->capture_default_str()
        ->check(seedNumber());

    std::string validateDir = session::DataFolder::find().string();
    auto* validateCommand = cli.add_subcommand("validate", "Check every scene file");
    validateCommand->add_option("DIR", validateDir, "Scene data folder (holds scenes/)")
        ->capture_default_str();
    balance::BalanceOptions balanceOptions;
    auto* balanceCommand = balance::BalanceCommand::add(cli, balanceOptions);
    balanceCommand->add_option("--assets", assets, "Scene data folder (holds scenes/)")
        ->capture_default_str();
    // These go on the top-level command and must be there before the parse, which refuses options
    // it does not know.
    if (frontEnd) frontEnd->addOptions(cli);

    // CLI11 reports help and version requests by exceptions derived from ParseError, so they are
    // caught ahead of it: exit prints them and gives 0. Real errors get status 2 instead of
    // CLI11's own codes.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "longshot: " << e.what() << "\n(see longshot --help)\n";
        return kUsageError;
    }

    // Whatever a command throws, file system errors included, ends here as a message and status 2
    // rather than terminating the process.
    try {
        if (*runCommand) {
            runOptions.assets = assets;
            runOptions.saveFolder = save;
            return run(std::move(runOptions));
        }
        if (*validateCommand) return validate(validateDir);
        if (*balanceCommand) {
            balanceOptions.assets = assets;
            return balance::BalanceCommand::run(balanceOptions);
        }
        if (frontEnd) return frontEnd->run();
    } catch (const std::exception& e) {
        std::cerr << "longshot: " << e.what() << '\n';
        return kUsageError;
    }
    std::cout << cli.help();
    return 0;
}

}  // namespace app
