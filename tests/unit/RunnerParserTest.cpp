/*
 * Tests the runner's text layer without starting a game: splitting lines into tokens, reading and
 * printing numbers, turning seconds into frames, parsing commands and object paths, and writing
 * and counting trace records. Some parts are inverses and are tested as round trips, quote with
 * split and formatDouble with parseDecimal, since printed text should be usable in a script again.
 * Malformed lines and paths throw ScriptError, while a malformed number gives an empty result that
 * the caller has to test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runner/RefPath.h"
#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"
#include "runner/ScriptRunner.h"
#include "runner/ScriptTokenizer.h"
#include "session/NumberText.h"
#include "session/TraceRecorder.h"

namespace {

using runner::ScriptTokenizer;

// Keeps only the text of each token, so the cases can be compared as plain lists of strings.
std::vector<std::string> texts(const std::string& line) {
    std::vector<std::string> out;
    for (const auto& t : ScriptTokenizer::split(line))
        out.push_back(t.text);
    return out;
}

struct TokenCase {
    const char* line;
    std::vector<std::string> tokens;
};

// Quotes group characters but do not end a token: pre"fix  ed"post is one token with both spaces
// kept. Inside quotes a backslash escapes only a quote or another backslash, so \n stays two
// characters.
TEST(RunnerTokenizer, SplitsQuotesAndComments) {
    const TokenCase cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"frames 3", {"frames", "3"}},
        {"\tframes \t 3  ", {"frames", "3"}},
        {"frames 3 # three frames", {"frames", "3"}},
        {"frames 3#three", {"frames", "3#three"}},  // inside a token, # is part of it
        {"text Typetext#0 x", {"text", "Typetext#0", "x"}},
        {"expect text T \"Time has run out!\"", {"expect", "text", "T", "Time has run out!"}},
        {"say \"a \\\"b\\\" \\\\ c\"", {"say", "a \"b\" \\ c"}},
        {"say \"# not a comment\"", {"say", "# not a comment"}},
        {"say \"\"", {"say", ""}},
        {"say C:\\path \"x\\ny\"", {"say", "C:\\path", "x\\ny"}},  // other backslashes stay
        {"say pre\"fix  ed\"post", {"say", "prefix  edpost"}},
        {"frames 3\r", {"frames", "3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(c.line), c.tokens) << c.line;
    EXPECT_THROW(ScriptTokenizer::split("say \"open"), runner::ScriptError);
    // The last quote is escaped, so it belongs to the text and the string is still open at the end
    // of the line.
    EXPECT_THROW(ScriptTokenizer::split("say \"ends in \\\""), runner::ScriptError);
}

TEST(RunnerTokenizer, QuotesWhatNeedsIt) {
    EXPECT_EQ(ScriptTokenizer::quote("plain"), "plain");
    // Without the quotes an empty text would leave no token at all.
    EXPECT_EQ(ScriptTokenizer::quote(""), "\"\"");
    EXPECT_EQ(ScriptTokenizer::quote("a b"), "\"a b\"");
    // Bare, it would start a comment and be lost when the line is split.
    EXPECT_EQ(ScriptTokenizer::quote("#x"), "\"#x\"");
    EXPECT_EQ(ScriptTokenizer::quote("say \"hi\""), "\"say \\\"hi\\\"\"");
    // Splitting undoes quoting for each of these. The leading t puts the quoted text in second
    // place, as an argument would be.
    for (std::string text : {"a b", "\\", "\"", "#0", "x \\\" y"})
        EXPECT_EQ(texts("t " + ScriptTokenizer::quote(text)),
                  (std::vector<std::string>{"t", text}));
}

TEST(RunnerNumbers, ParseDecimalsOnly) {
    using session::NumberText;
    EXPECT_EQ(NumberText::parseDecimal("-2.62"), -2.62);
    EXPECT_EQ(NumberText::parseDecimal("150"), 150.0);
    EXPECT_EQ(NumberText::parseDecimal("+.5"), 0.5);
    EXPECT_EQ(NumberText::parseDecimal("3."), 3.0);
    for (const char* bad : {"", "-", ".", "1e3", "0x10", "1,5", "nan", "inf", " 1", "1 ", "--1"})
        EXPECT_FALSE(NumberText::parseDecimal(bad)) << bad;
    EXPECT_EQ(NumberText::parseInteger("-42"), -42);
    EXPECT_FALSE(NumberText::parseInteger("4.0"));
    // Too large for 64 bits, which gives no value instead of the nearest one.
    EXPECT_FALSE(NumberText::parseInteger("99999999999999999999"));
}

TEST(RunnerNumbers, PrintShortestAndStable) {
    using session::NumberText;
    EXPECT_EQ(NumberText::formatFloat(0.1f), "0.1");
    EXPECT_EQ(NumberText::formatFloat(119.98333f), "119.98333");
    // The sign of a negative zero is dropped, so 0 and -0 print alike.
    EXPECT_EQ(NumberText::formatFloat(-0.0f), "0");
    EXPECT_EQ(NumberText::formatDouble(2.0), "2");
    // As a double, 0.1f is about 0.10000000149. formatNumber still prints 0.1, because the value
    // is exactly what a float holds and so gets the short form of a float. The double 1.0 / 3 fits
    // no float and keeps its 16 digits.
    EXPECT_EQ(NumberText::formatNumber(static_cast<double>(0.1f)), "0.1");  // a float field
    EXPECT_EQ(NumberText::formatNumber(0.1), "0.1");
    EXPECT_EQ(NumberText::formatNumber(1.0 / 3), "0.3333333333333333");
    // Decimal always, so a printed value reads back as a script's number.
    EXPECT_EQ(NumberText::formatFloat(1e-8f), "0.00000001");
    EXPECT_EQ(NumberText::formatDouble(-2.5e-7), "-0.00000025");
    EXPECT_EQ(NumberText::formatFloat(3e9f), "3000000000");
    // A tiny value, the largest double and the smallest one below zero. Written without an
    // exponent they take hundreds of digits, yet must read back exactly.
    for (double v : {1e-300, 1.7976931348623157e308, -4.9e-324}) {
        auto back = NumberText::parseDecimal(NumberText::formatDouble(v));
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(*back, v);
    }
}

TEST(RunnerWait, FramesForSecondsIsCeilingWithoutRoundingNoise) {
    using runner::ScriptRunner;
    EXPECT_EQ(ScriptRunner::framesFor(3, 60), 180);
    EXPECT_EQ(ScriptRunner::framesFor(0.1, 60), 6);
    EXPECT_EQ(ScriptRunner::framesFor(0.7, 30), 21);
    EXPECT_EQ(ScriptRunner::framesFor(0.01, 60), 1);
    EXPECT_EQ(ScriptRunner::framesFor(1.001, 60), 61);
    EXPECT_EQ(ScriptRunner::framesFor(0, 60), 0);
    EXPECT_EQ(ScriptRunner::framesFor(1.1, 60), 66);        // 66.00000000000001 in binary
    EXPECT_EQ(ScriptRunner::framesFor(0.00000001, 60), 1);  // far less than a frame
    EXPECT_EQ(ScriptRunner::framesFor(100000.00001, 60), 6000001);
}

TEST(RunnerWait, AWaitBeyondAnyFrameCountIsTheLargestCount) {
    using runner::ScriptRunner;
    const int64_t largest = std::numeric_limits<int64_t>::max();
    // 1.5e17 s at 60 is 9e18 frames, slightly below the largest count of about 9.22e18, and gives
    // that count all the same. The last value overflows a double when it is multiplied by 60.
    for (double seconds : {1e20, 1.5e17, 1.7976931348623157e308})
        EXPECT_EQ(ScriptRunner::framesFor(seconds, 60), largest) << seconds;
    // Below the cap the count is still exact: 1e15 times 60.
    EXPECT_EQ(ScriptRunner::framesFor(1e15, 60), int64_t{60000000000000000});
}

TEST(RunnerParser, CommandsCarryTheirArgumentsByKey) {
    auto commands = runner::ScriptParser::parse(
        "# set-up\n"
        "device net carrier\n"
        "\n"
        "kill range 25 head npc\n"
        "hit 40\n"
        "ads fill rewarded no\n"
        "call GameManager.Win\n"
        "call Store.Buy 3\n"
        "expect position Cam#0 1 -2.5 3\n"
        "print count sdk load:video:rewardedVideo\n");
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].name, "device net");
    EXPECT_EQ(commands[0].word("net"), "carrier");
    const auto& kill = commands[1];
    EXPECT_EQ(kill.line, 4);
    // The bare word head is filed under zone, although the script never writes that key.
    EXPECT_EQ(kill.word("zone"), "head");
    EXPECT_EQ(kill.number("range"), 25);
    EXPECT_TRUE(kill.flag("npc"));
    EXPECT_FALSE(kill.flag("explosion"));
    // hit 40 names neither zone nor range, so body and 10 are the defaults.
    EXPECT_EQ(commands[2].word("zone"), "body");
    EXPECT_EQ(commands[2].number("amount"), 40);
    EXPECT_EQ(commands[2].number("range"), 10);
    EXPECT_EQ(commands[3].word("format"), "rewarded");
    // The last word of ads fill is read as a switch under the key yes, and no turns it off.
    EXPECT_FALSE(commands[3].flag("yes"));
    // The argument of call is optional, and has tells whether it was given. When present it is
    // kept as text, "3" in the next command.
    EXPECT_FALSE(commands[4].has("arg"));
    EXPECT_EQ(commands[5].word("arg"), "3");
    EXPECT_EQ(commands[6].query.name, "position");
    EXPECT_EQ(commands[6].expected, (std::vector<std::string>{"1", "-2.5", "3"}));
    EXPECT_EQ(commands[7].query.args,
              (std::vector<std::string>{"sdk", "load:video:rewardedVideo"}));
}

TEST(RunnerRefPath, ReadsStartsStepsAndHops) {
    // Four steps follow the start: child Panel, child 0, a hop through EnemyHealth.EnemyNewGun,
    // child 2. The [3] is part of the starting field and not a step.
    auto ref =
        runner::RefPath::parse("GamePlayManager.levels[3]/Panel/0:EnemyHealth.EnemyNewGun/2");
    EXPECT_EQ(ref.start, runner::RefPath::Start::Field);
    EXPECT_EQ(ref.field.text(), "GamePlayManager.levels[3]");
    ASSERT_EQ(ref.steps.size(), 4u);
    EXPECT_EQ(ref.steps[0].name, "Panel");
    EXPECT_EQ(ref.steps[1].kind, runner::RefPath::Step::Kind::ChildIndex);
    EXPECT_EQ(ref.steps[2].hop.text(), "EnemyHealth.EnemyNewGun");
    EXPECT_EQ(ref.steps[3].index, 2u);
    auto nth = runner::RefPath::parse("Typetext#12");
    EXPECT_EQ(nth.className, "Typetext");
    EXPECT_EQ(nth.nth, 12u);
    EXPECT_EQ(runner::RefPath::parse("@target:EnemyHealth.EnemyNewGun").steps.size(), 1u);
    // Each of these lacks a part or has one too many, such as an index without its closing
    // bracket, a slash or colon with nothing after it, or text after the bracket.
    for (const char* bad : {"", "Name", "#3", "A#", "A#-1", "A.b[", "A.b[x]", "A.b/", "A.b:", ".b",
                            "A.", "A.b:Name", "A.b[1]x"})
        EXPECT_THROW(runner::RefPath::parse(bad), runner::ScriptError) << bad;
}

TEST(RunnerTrace, LinesKeepFieldOrderAndShortNumbers) {
    // ordered_json keeps the order of insertion. A plain nlohmann::json would sort the keys and
    // put n first.
    nlohmann::ordered_json fields = {{"value", 0.1f}, {"object", "A/B"}, {"n", 3}};
    EXPECT_EQ(session::TraceRecorder::line({12, 0.19999999999}, "timescale", fields),
              "{\"frame\":12,\"time\":0.2,\"kind\":\"timescale\",\"value\":0.1,\"object\":\"A/B\","
              "\"n\":3}");
    // The byte ff is never valid in UTF-8 and is written as the replacement character, bytes ef bf
    // bd. JSON has no NaN, so that becomes null.
    nlohmann::ordered_json odd = {{"text", "bad \xff byte \"q\"\n"}, {"x", std::nan("")}};
    EXPECT_EQ(session::TraceRecorder::line({0, 0}, "log", odd),
              "{\"frame\":0,\"time\":0,\"kind\":\"log\",\"text\":\"bad \xef\xbf\xbd byte "
              "\\\"q\\\"\\n\",\"x\":null}");
}

TEST(RunnerTrace, CountsByKeyValue) {
    session::TraceRecorder trace(nullptr);
    trace.record("sdk", {{"network", "video"},
                         {"op", "load"},
                         {"format", "video"},
                         {"unit", "rewardedVideo"},
                         {"arg", ""}});
    trace.record("sdk", {{"network", "ads"},
                         {"op", "show"},
                         {"format", "interstitial"},
                         {"unit", "int-1"},
                         {"arg", ""}});
    trace.record("sound", {{"object", "Music"}, {"op", "play"}});
    trace.record("sound", {{"object", "Music"}, {"op", "pause"}});
    trace.record("timescale", {{"value", 0.1f}});
    trace.record("log", {{"level", "error"}, {"text", "Load Failed: no fill"}});
    trace.record("quit", nlohmann::ordered_json::object());
    // The key of an sdk record is op, format and unit joined by colons, and the first parts alone
    // match as well. The network is not part of it.
    EXPECT_EQ(trace.count("sdk", "load:video"), 1);
    EXPECT_EQ(trace.count("sdk", "load:video:rewardedVideo"), 1);
    EXPECT_EQ(trace.count("sdk", "load:video:other"), 0);
    EXPECT_EQ(trace.count("sdk", "*"), 2);
    // Compares the start of the key as text, so it may end in the middle of one, here right after
    // the colon.
    EXPECT_EQ(trace.countPrefix("sdk", "show:"), 1);
    EXPECT_EQ(trace.count("sound", "Music"), 1);  // plays, not pauses
    EXPECT_EQ(trace.count("timescale", "0.1"), 1);
    EXPECT_EQ(trace.count("timescale", "0.10"), 1);  // numbers compare as numbers
    EXPECT_EQ(trace.countPrefix("log", "Load Failed: "), 1);
    EXPECT_EQ(trace.count("quit", "*"), 1);
    EXPECT_EQ(trace.count("scene", "*"), 0);
}

}  // namespace
