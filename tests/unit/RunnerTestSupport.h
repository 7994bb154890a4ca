/*
 * Runs a script inside the test process and hands back what it produced as plain strings.
 * runScript fills in the options, registers RunnerProbe and any extra commands, runs the runner
 * and gathers the results into a RunResult, which expectPasses can then check.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunnerProbe.h"
#include "runner/ScriptRunner.h"

namespace runner_test {

// The build must define LONGSHOT_TEST_DATA as a path.
inline std::filesystem::path dataFolder(const std::string& name) {
    return std::filesystem::path(LONGSHOT_TEST_DATA) / name;
}

struct RunResult {
    // Stays -1 until run() has returned.
    int status = -1;
    std::string out;
    std::string err;
    std::string trace;
};

// Runs a script in this process against a test scene folder, with RunnerProbe known.
inline RunResult runScript(const std::string& script, const std::string& assets = "runner-probe",
                           uint64_t seed = 1, const std::filesystem::path& save = {},
                           std::function<void(runner::CommandTable&)> commands = {}) {
    // The process id keeps tests in parallel processes from sharing a trace file.
    auto traceFile = std::filesystem::temp_directory_path() /
                     ("runner-test-" + std::to_string(::getpid()) + ".jsonl");
    runner::RunOptions options;
    // Names the script in messages such as "test.lss:4:"; the text itself comes from scriptText.
    options.script = "test.lss";
    options.scriptText = script;
    options.assets = dataFolder(assets);
    options.seed = seed;
    options.saveFolder = save;
    options.traceFile = traceFile.string();
    options.extraClasses = [](engine::ComponentRegistry& r) { r.add<RunnerProbe>(); };
    options.extraCommands = std::move(commands);
    std::ostringstream out, err;
    RunResult result;
    {
        // The inner scope destroys the runner before its trace file is read and removed.
        runner::ScriptRunner runner(std::move(options), out, err);
        result.status = runner.run();
    }
    result.out = out.str();
    result.err = err.str();
    std::ifstream in(traceFile);
    result.trace.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(traceFile);
    return result;
}

// A run that ended well: exit 0 and nothing on the error stream.
inline void expectPasses(const RunResult& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace runner_test
