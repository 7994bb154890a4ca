/*
 * Pins down how a run ends when something is wrong with the script: the exit status, the exact
 * first line of standard error, and an empty standard output. One table of scripts drives a
 * parameterised test through runScript, and separate tests cover a byte order mark, odd bytes, and
 * script paths that are not regular files. Status 2 means that the script could not be read,
 * parsed or carried out, and status 1 that an expectation in it did not hold. Messages begin with
 * the script's name and line, except when the file itself cannot be read and there is no line to
 * name.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "RunnerTestSupport.h"

namespace runner_test {
namespace {

// One row of the table below. The members are filled by position, so their order here is the order
// in each row.
struct BadScript {
    // The whole text of the script, with \n between its lines. The line number in the message
    // counts these from 1.
    const char* script;
    // 1 for an expectation that does not hold, 2 for any other fault in the table.
    int status;
    const char* message;  // the whole first line of standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScript. Without it a failing row would be printed as the raw bytes of the struct, which are
// pointers and a number, instead of its script.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.script;
}

// Has no state of its own and only carries the row. The plain TESTs further down share its name
// but do not derive from it: the parameterised ones are registered under the prefix Table/, so the
// two groups are separate suites, and a filter on RunnerBadScripts.* picks only the plain ones.
class RunnerBadScripts : public ::testing::TestWithParam<BadScript> {};

// Runs once per row of the table, each time with a fresh run of the script.
TEST_P(RunnerBadScripts, EndWithTheirStatusAndAMessageNamingTheLine) {
    auto r = runScript(GetParam().script);
    // Shows the whole of standard error on a mismatch, since the next check looks at its first
    // line only.
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    // If there is no newline, find returns npos and substr takes the whole text, so a message
    // without a line end is still compared in full.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), GetParam().message);
    // Holds for rows whose first lines succeed as well: start and an expectation that holds write
    // nothing. A new row must therefore not print anything before the line that fails.
    EXPECT_EQ(r.out, "");
}

// Rows are numbered by position in the test names, so one added in the middle renumbers those
// after it. Counting from 0 explains several: items has 3 entries, so items[3] is already out of
// range, and RunnerProbe#1 would be a second probe. Values in messages are quoted only where a
// script would need it, hence got ready but got "a b". An ill-typed value ends with 2 for expect
// shown, whose type is known while parsing, but with 1 for expect field, whose type depends on the
// field.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerBadScripts,
    ::testing::Values(
        // syntax: caught before anything runs
        BadScript{"start Probe\nbogus 1", 2, "test.lss:2: unknown command \"bogus\""},
        BadScript{"frames", 2, "test.lss:1: frames: missing N"},
        BadScript{"start Probe\nexpect text \"Probe/Label ready", 2,
                  "test.lss:2: unterminated quote"},
        BadScript{"frames ten", 2, "test.lss:1: frames: bad number \"ten\" for N"},
        BadScript{"frames 1.5", 2, "test.lss:1: frames: N must be a whole number, not 1.5"},
        BadScript{"wait -1", 2, "test.lss:1: wait: SECONDS must not be negative"},
        // waits too long for a frame count, however far beyond it they go
        BadScript{"start Probe\nwait 100000000", 2, "test.lss:2: wait: too long a wait"},
        BadScript{"start Probe\nwait 100000000000000000000", 2,
                  "test.lss:2: wait: too long a wait"},
        BadScript{"timescale 1e3", 2, "test.lss:1: timescale: bad number \"1e3\" for V"},
        BadScript{"pref Cash 3000000000", 2,
                  "test.lss:1: pref: VALUE must lie in -2147483648..2147483647, not 3000000000"},
        BadScript{"frames 1 2", 2, "test.lss:1: frames: unexpected \"2\""},
        BadScript{"device colour red", 2,
                  "test.lss:1: device: what must be memory|net|debug, not \"colour\""},
        BadScript{"ads fill popup yes", 2,
                  "test.lss:1: ads fill: FORMAT must be "
                  "banner|mrec|interstitial|rewarded|video|video-init|analytics, not \"popup\""},
        BadScript{"kill head head", 2, "test.lss:1: kill: \"head\" given twice"},
        BadScript{"slowmo 2", 2, "test.lss:1: slowmo: CHANCE must lie in 0..1"},
        BadScript{"look 5", 2, "test.lss:1: look: missing DY (degrees of pitch)"},
        BadScript{"look left 5", 2,
                  "test.lss:1: look: bad number \"left\" for DX (degrees of yaw)"},
        BadScript{"scope", 2, "test.lss:1: scope: missing scope button (on|off)"},
        BadScript{"scope up", 2, "test.lss:1: scope: scope button must be on|off, not \"up\""},
        BadScript{"zoom 0", 2, "test.lss:1: zoom: N (zoom step) must lie in 1..3, not 0"},
        BadScript{"zoom 4", 2, "test.lss:1: zoom: N (zoom step) must lie in 1..3, not 4"},
        BadScript{"zoom 1.5", 2, "test.lss:1: zoom: N (zoom step) must be a whole number, not 1.5"},
        BadScript{"breath in", 2,
                  "test.lss:1: breath: breath button must be hold|release, not \"in\""},
        BadScript{"expect aimray 10", 2, "test.lss:1: expect: missing VALUE (2 numbers)"},
        BadScript{"expect aimray 10 up", 2, "test.lss:1: expect: bad number \"up\" for VALUE"},
        BadScript{"expect fov wide", 2, "test.lss:1: expect: bad number \"wide\" for VALUE"},
        BadScript{"print fov 1", 2, "test.lss:1: print: unexpected \"1\""},
        BadScript{"expect scene", 2, "test.lss:1: expect: missing VALUE"},
        BadScript{"expect nothing 1", 2, "test.lss:1: expect: unknown query \"nothing\""},
        BadScript{"expect count bogus * 1", 2,
                  "test.lss:1: expect: unknown trace kind \"bogus\" (kinds: "
                  "ad|analytics|error|fire|link|log|pref|quit|scene|sdk|shown|sound|timescale)"},
        BadScript{"expect count pref * many", 2,
                  "test.lss:1: expect: bad number \"many\" for VALUE"},
        BadScript{"expect position Probe#0 1 2", 2,
                  "test.lss:1: expect: missing VALUE (3 numbers)"},
        // a query whose value has one type: another is a fault of the line
        BadScript{"expect shown Text#0 yes", 2,
                  "test.lss:1: expect: VALUE must be true or false, not \"yes\""},
        BadScript{"expect yaw Text#0 north", 2,
                  "test.lss:1: expect: bad number \"north\" for VALUE"},
        BadScript{"expect colour Text#0 red", 2,
                  "test.lss:1: expect: VALUE must be a colour #rrggbb, not \"red\""},
        BadScript{"expect pref Cash lots", 2, "test.lss:1: expect: bad number \"lots\" for VALUE"},
        BadScript{"print text Text#x", 2, "test.lss:1: print: \"Text#x\" is not Class#N"},
        BadScript{"print text Probe", 2,
                  "test.lss:1: print: \"Probe\" names no object (write @target, Class.field or "
                  "Class#N)"},
        BadScript{"print text Text#0//Label", 2,
                  "test.lss:1: print: \"Text#0//Label\": empty child step"},
        BadScript{"call Probe", 2, "test.lss:1: call: \"Probe\" is not Class.Method"},
        BadScript{"start Probe\nframes 1\nstart Probe", 2,
                  "test.lss:3: start comes once per script (the app started on line 1)"},
        BadScript{"start Probe\nfps 30", 2, "test.lss:2: fps must come before start (line 1)"},
        // what the script names: found out as it runs
        BadScript{"start Nowhere", 2,
                  "test.lss:1: unknown scene \"Nowhere\" (scenes: GamePlay, Probe, splash)"},
        BadScript{"start Probe\nexpect field Nope.count 1", 2,
                  "test.lss:2: unknown class \"Nope\""},
        BadScript{"start Probe\nexpect field RunnerProbe.nope 1", 2,
                  "test.lss:2: class RunnerProbe has no field \"nope\""},
        BadScript{"start Probe\nexpect field Text.text ready\nprint field Camera.aspect", 2,
                  "test.lss:3: no Camera in scene \"Probe\""},
        BadScript{"start Probe\nprint text RunnerProbe.panel/Nobody", 2,
                  "test.lss:2: RunnerProbe.panel/Nobody: Panel has no child \"Nobody\""},
        BadScript{"start Probe\nprint text RunnerProbe.panel/1", 2,
                  "test.lss:2: RunnerProbe.panel/1: Panel has no child 1 (it has 1)"},
        BadScript{"start Probe\nprint shown RunnerProbe#1", 2,
                  "test.lss:2: no RunnerProbe#1: scene \"Probe\" has 1 RunnerProbe"},
        BadScript{"start Probe\nprint shown RunnerProbe.missing", 2,
                  "test.lss:2: RunnerProbe.missing is null"},
        BadScript{"start Probe\nprint shown RunnerProbe.itemThree", 2,
                  "test.lss:2: RunnerProbe.itemThree is null"},
        BadScript{"start Probe\nprint shown RunnerProbe.count", 2,
                  "test.lss:2: RunnerProbe.count does not name an object"},
        BadScript{"start Probe\nprint field RunnerProbe.items", 2,
                  "test.lss:2: RunnerProbe.items is an array: write RunnerProbe.items[I]"},
        BadScript{"start Probe\nprint field RunnerProbe.items[3]", 2,
                  "test.lss:2: RunnerProbe.items[3]: index out of range (items has 3 entries)"},
        BadScript{"start Probe\nprint text RunnerProbe#0", 2,
                  "test.lss:2: object Probe has no Text"},
        BadScript{"start Probe\npress RunnerProbe.panel", 2,
                  "test.lss:2: object Panel has no Button to press"},
        BadScript{"start Probe\nprint field RunnerProbe.panel:Text.text", 2,
                  "test.lss:2: object Panel has no Text"},
        BadScript{"start Probe\ncall RunnerProbe.Nope", 2,
                  "test.lss:2: class RunnerProbe has no method \"Nope\""},
        BadScript{"start Probe\ncall RunnerProbe.Add", 2,
                  "test.lss:2: RunnerProbe.Add takes a 32-bit whole number argument"},
        BadScript{"start Probe\ncall RunnerProbe.Ring 3", 2,
                  "test.lss:2: RunnerProbe.Ring takes no argument"},
        BadScript{"start Probe\ncall Text.Play", 2,
                  "test.lss:2: class Text has no method \"Play\""},
        BadScript{"start Probe\nset field RunnerProbe.count many", 2,
                  "test.lss:2: RunnerProbe.count takes a 32-bit whole number, not \"many\""},
        BadScript{
            "start Probe\nset field RunnerProbe.mode sideways", 2,
            "test.lss:2: RunnerProbe.mode takes one of idle, busy, top-left, not \"sideways\""},
        BadScript{"start Probe\nset field Graphics.depth 3", 2,
                  "test.lss:2: Graphics has no setting \"depth\" (textureLimit, pixelLightCount, "
                  "width, height, fullScreen)"},
        // commands that need something that is not there
        BadScript{"frames 1", 2,
                  "test.lss:1: frames needs a scene, and none is loaded (start comes first)"},
        BadScript{"press Text#0", 2,
                  "test.lss:1: press needs a scene, and none is loaded (start comes first)"},
        BadScript{"print text Text#0", 2, "test.lss:1: no scene is loaded (start comes first)"},
        BadScript{"start Probe\nkill head", 2,
                  "test.lss:2: kill needs the scene \"GamePlay\" (the active scene is \"Probe\")"},
        BadScript{"start Probe\nlook 1 2", 2,
                  "test.lss:2: look needs the scene \"GamePlay\" (the active scene is \"Probe\")"},
        BadScript{"start Probe\nscope on", 2,
                  "test.lss:2: scope needs the scene \"GamePlay\" (the active scene is \"Probe\")"},
        BadScript{"start Probe\nprint aimray", 2,
                  "test.lss:2: the scene has no player (PlayerVitals)"},
        BadScript{"start Probe\nexpect fov 60", 2,
                  "test.lss:2: the scene has no player (PlayerVitals)"},
        BadScript{"start Probe\nprint shown @target", 2,
                  "test.lss:2: @target: no kill or hit has struck an enemy yet"},
        BadScript{"start Probe\ncall RunnerProbe.Quit\nexpect scene Probe\nframes 1", 2,
                  "test.lss:4: frames: the app has quit"},
        BadScript{"start Probe\ncall RunnerProbe.Quit\ncall RunnerProbe.Ring", 2,
                  "test.lss:3: call: the app has quit"},
        // failed expectations
        BadScript{"start Probe\nexpect field RunnerProbe.count 5", 1,
                  "test.lss:2: expected 5, got 0"},
        BadScript{"start Probe\nexpect text RunnerProbe.label \"not ready\"", 1,
                  "test.lss:2: expected \"not ready\", got ready"},
        BadScript{"start Probe\nexpect field RunnerProbe.said \"\"\ncall RunnerProbe.Say \"a b\"\n"
                  "expect field RunnerProbe.said b",
                  1, "test.lss:4: expected b, got \"a b\""},
        BadScript{"start Probe\nexpect position RunnerProbe.panel 0 0 1", 1,
                  "test.lss:2: expected 0 0 1, got 0 0 0"},
        BadScript{"start Probe\nhide RunnerProbe.panel\nexpect visible RunnerProbe.label true", 1,
                  "test.lss:3: expected true, got false"},
        // a field of another type than the value: the expectation does not hold
        BadScript{"start Probe\nexpect field RunnerProbe.count none", 1,
                  "test.lss:2: expected none, got 0"},
        BadScript{"start Probe\nexpect field RunnerProbe.flag yes", 1,
                  "test.lss:2: expected yes, got false"},
        BadScript{"start Probe\nexpect field RunnerProbe.mode 2", 1,
                  "test.lss:2: expected 2, got top-left"},
        BadScript{"start Probe\nexpect field Text#0:Text.colour red", 1,
                  "test.lss:2: expected red, got #ffffff"}));

// Also covers lines that end in \r\n, where the \r must not become part of the last word, or the
// scene Probe would not be found.
TEST(RunnerBadScripts, AByteOrderMarkIsNotPartOfTheFirstLine) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. The escape \xBF ends before the s
    // because s is no hexadecimal digit; a command that starts with a letter from a to f would be
    // swallowed into it and need a separate string literal.
    auto r = runScript("\xEF\xBB\xBFstart Probe\r\nexpect scene Probe\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The second mark stays in the text and becomes part of the first word, which then is not the
    // command start.
    r = runScript("\xEF\xBB\xBF\xEF\xBB\xBFstart Probe\n");  // only one is a mark
    EXPECT_EQ(r.status, 2);
}

// Only the manner of ending is checked, not the particular message. Among the inputs,
// 99999999999999999999 is beyond the largest 64-bit integer, 9223372036854775807, both as a frame
// count and as an index, and some scene names are written as paths with .. in them.
TEST(RunnerBadScripts, ScriptsOfAnyBytesNeverCrash) {
    // Odd bytes, stray quotes and huge numbers are each a message, never a fault.
    const char* scripts[] = {
        "\xff\xfe\x00\x01",
        "\"",
        "start Probe\nset field RunnerProbe.said \"\\\\\\\"\xc3\x28\"\nprint field "
        "RunnerProbe.said",
        "start Probe\nprint text RunnerProbe.panel:RunnerProbe.panel:RunnerProbe.panel",
        "start Probe\nframes 99999999999999999999",
        "start Probe\nprint field RunnerProbe.items[99999999999999999999]",
        "start Probe\nset field RunnerProbe.panel RunnerProbe.label\nprint field RunnerProbe.panel",
        "start Probe\ncall RunnerProbe.GoTo Nowhere\nframes 1",
        "start Probe\ncall RunnerProbe.GoTo ../../etc/passwd\nframes 1",
        "start ../runner-ui/scenes/Menu",
    };
    for (const char* script : scripts) {
        auto r = runScript(script);
        // Both endings are allowed because some of these scripts may be valid. Status 1 is left
        // out because it belongs to failed expectations, and no script in the list has an expect
        // line.
        EXPECT_TRUE(r.status == 0 || r.status == 2) << script << "\n" << r.err;
        if (r.status == 2) {
            // rfind with position 0 can match only at the very start, so this asks whether the
            // text begins with the script's name. The line number after it is left open.
            EXPECT_EQ(r.err.rfind("test.lss:", 0), 0u) << r.err;
        }
    }
}

// Script paths that are not script files are refused at once, by name and why: reading
// a FIFO would wait for ever, and a device would fill the memory.
TEST(RunnerBadScripts, PathsThatAreNotScriptFilesAreRefusedAtOnce) {
    // mkdtemp writes the final name over the six X characters, so the template has to be a string
    // that can be changed, not a literal.
    std::string scratch =
        (std::filesystem::temp_directory_path() / "longshot-script-XXXXXX").string();
    // All that follows is created inside this folder, so the test cannot go on without it.
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    // Taken only after mkdtemp, as scratch holds the real name from then on.
    std::filesystem::path dir = scratch;
    // Nothing ever opens the other end of this pipe, so a runner that opened it for plain reading
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.lss").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.lss");
    // The expected message calls this a character device, so the runner has to judge what the link
    // points to and not the link itself.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.lss");
    struct Case {
        std::filesystem::path path;
        // The reason as it stands at the end of the message, after the path and a colon.
        const char* why;
    };
    // none.lss is never created. Its reason is the system's own text for a missing file, while the
    // other three tell what the path is instead of a regular file.
    for (const Case& c : {Case{dir / "pipe.lss", "a named pipe, not a regular file"},
                          Case{dir / "folder.lss", "a folder, not a regular file"},
                          Case{dir / "zero.lss", "a character device, not a regular file"},
                          Case{dir / "none.lss", "No such file or directory"}}) {
        // Built anew for each case, because the runner takes the options over by move. The checks
        // below therefore read the path from c and not from here.
        runner::RunOptions options;
        options.script = c.path.string();
        // A real assets folder, so that the script path is the only thing wrong with the options.
        options.assets = dataFolder("runner-probe");
        // Stand in for standard output and standard error, so that the message can be compared as
        // text.
        std::ostringstream out, err;
        runner::ScriptRunner runner(std::move(options), out, err);
        // The same status as for a script with a faulty line, so a caller cannot tell the two
        // apart by status alone.
        EXPECT_EQ(runner.run(), 2) << c.path;
        // Compares the whole output, its newline included, so a second message after the first
        // would fail the test too.
        EXPECT_EQ(err.str(), "longshot run: cannot read the script file " + c.path.string() + ": " +
                                 c.why + "\n");
    }
    // Removes the link zero.lss itself; remove_all does not follow symbolic links, so /dev/zero is
    // not touched.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace runner_test
