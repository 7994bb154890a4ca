/*
 * Checks that a recording survives the trip from the line writers of ReplayFormat through
 * ReplayReader::parse, and that parse trims or refuses damaged text in a fixed way. The helpers
 * build a small valid recording, a header line and then one line per frame, which the tests cut,
 * extend or break. A frame line is written against the frame before it, so whoever builds one must
 * carry the previous frame along, starting from the header's window size. A fault comes back as a
 * ReplayError with a line and a message, while an unfinished last frame line is only reported in
 * cutLine.
 */
#include <gtest/gtest.h>

#include <string>

#include "session/ReplayFormat.h"
#include "session/ReplayReader.h"

namespace {

using session::ReplayCheck;
using session::ReplayError;
using session::ReplayFormat;
using session::ReplayFrame;
using session::ReplayHeader;
using session::ReplayReader;

// Sets just the start scene and the window size. The other fields keep the defaults of
// ReplayHeader, and a test that needs more sets them on the returned copy.
ReplayHeader plainHeader() {
    ReplayHeader header;
    header.startScene = "splash";
    header.width = 1280;
    header.height = 720;
    return header;
}

// The newline is added here because headerLine returns the bare line, and parse takes a header
// without its newline as cut short.
std::string headerText() {
    return ReplayFormat::headerLine(plainHeader()) + "\n";
}

// Returns the lines of frames 1 to count, without a header. A line depends only on its own frame
// and the one before, so idleFrames(2) is an exact prefix of idleFrames(3), which the test of cut
// lines needs for its byte offsets.
std::string idleFrames(int count) {
    std::string text;
    ReplayFrame before = ReplayFrame{};
    // The same size as in plainHeader, so the first frame brings no change of size after that
    // header.
    before.width = 1280, before.height = 720;
    for (int i = 1; i <= count; ++i) {
        ReplayFrame frame = before;
        frame.frame = i;
        frame.realDelta = 1.0 / 60;
        text += ReplayFormat::frameLine(frame, before) + "\n";
        before = frame;
    }
    return text;
}

// Compares with EXPECT_EQ and no tolerance, so a number that lost its last bit in the text would
// fail.
TEST(ReplayFile, EverythingWrittenReadsBackTheSameToTheLastBit) {
    ReplayHeader header = plainHeader();
    // The largest unsigned 64-bit value. A double has 53 bits of precision, so a seed that passed
    // through one on the way could not come back exactly.
    header.seed = 18446744073709551615u;
    header.script = "pref Level 3\nstart GamePlay\n";
    header.scriptName = "level.script";
    // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied. The entry of value 0 must come back as an entry too, not
    // vanish.
    header.prefs = {{"Cash", -2147483647 - 1}, {"Level", 3}, {"zero", 0}};
    header.memoryMB = 1024;
    header.adSettings = {"delay=2", "interstitial=no"};

    // The state before frame 1: it gets no line of its own and is only the base that busy is
    // written against.
    ReplayFrame none;
    none.width = 1280, none.height = 720;
    ReplayFrame busy = none;
    busy.frame = 1;
    busy.realDelta = 0.1 + 0.2;  // no short decimal holds it
    // The values go by position in the struct, so a member added in the middle shifts those after
    // it. None is zero or false, so a field that came back as zero or false shows up.
    busy.commands = {1.5f, -0.1f, true, true, true, true, true, 8, -3, 2, true, true};
    busy.pointer = {10.25f, 700.5f, true, true, true, 11.0f, 12.0f, 13.0f, 14.0f};
    busy.events = {true, true, true, true, true};
    busy.width = 1920, busy.height = 1080;
    ReplayFrame idle = busy;  // the pointer stays where it was, and the size
    idle.frame = 2;
    idle.realDelta = 1.0 / 3;
    // Clears what busy had set: held buttons of frame 1 must not carry over into frame 2 when it
    // is read.
    idle.commands = {};
    idle.pointer = {10.25f, 700.5f};
    idle.events = {};
    ReplayCheck check{2, 5, 1};
    // The count of lines needs more than 32 bits and the hash uses all 64, so a narrower type on
    // either side would change them.
    session::TraceMark mark{2, 123456789012, 0xFFFFFFFFFFFFFFFFull};

    // busy is written against none, and idle against busy. The check and the mark come after the
    // frames because both name frame 2, and parse refuses one that names a frame later than the
    // last it has read.
    std::string text = ReplayFormat::headerLine(header) + "\n" +
                       ReplayFormat::frameLine(busy, none) + "\n" +
                       ReplayFormat::frameLine(idle, busy) + "\n" + ReplayFormat::checkLine(check) +
                       "\n" + ReplayFormat::traceMarkLine(mark) + "\n";
    session::ReplayLog log = ReplayReader::parse(text);

    EXPECT_EQ(log.header.seed, header.seed);
    EXPECT_EQ(log.header.script, header.script);
    EXPECT_EQ(log.header.scriptName, header.scriptName);
    EXPECT_EQ(log.header.prefs, header.prefs);
    EXPECT_EQ(log.header.memoryMB, 1024);
    EXPECT_EQ(log.header.adSettings, header.adSettings);
    EXPECT_EQ(log.header.width, 1280);
    // Stops the test on a wrong count, since the loop below indexes log.frames.
    ASSERT_EQ(log.frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ReplayFrame& want = i == 0 ? busy : idle;
        const ReplayFrame& got = log.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.realDelta, want.realDelta);
        const auto& a = got.commands;
        const auto& b = want.commands;
        EXPECT_EQ(a.lookX, b.lookX);
        EXPECT_EQ(a.lookY, b.lookY);
        EXPECT_EQ(std::tie(a.fireHeld, a.firePressed, a.scopeHeld, a.reload, a.grenadeHeld,
                           a.selectWeapon, a.wheel, a.zoomKeys, a.breathHeld, a.pause),
                  std::tie(b.fireHeld, b.firePressed, b.scopeHeld, b.reload, b.grenadeHeld,
                           b.selectWeapon, b.wheel, b.zoomKeys, b.breathHeld, b.pause));
        const auto& p = got.pointer;
        const auto& q = want.pointer;
        EXPECT_EQ(std::tie(p.x, p.y, p.held, p.pressed, p.released, p.pressX, p.pressY, p.releaseX,
                           p.releaseY),
                  std::tie(q.x, q.y, q.held, q.pressed, q.released, q.pressX, q.pressY, q.releaseX,
                           q.releaseY));
        const auto& e = got.events;
        const auto& f = want.events;
        EXPECT_EQ(std::tie(e.quit, e.focusLost, e.minimised, e.restored, e.toggleFullscreen),
                  std::tie(f.quit, f.focusLost, f.minimised, f.restored, f.toggleFullscreen));
        EXPECT_EQ(std::tie(got.width, got.height), std::tie(want.width, want.height));
    }
    ASSERT_EQ(log.checks.size(), 1u);
    EXPECT_EQ(log.checks[0].frame, 2);
    EXPECT_EQ(log.checks[0].notices, 5u);
    EXPECT_EQ(log.checks[0].closes, 1);
    ASSERT_EQ(log.traceMarks.size(), 1u);
    EXPECT_EQ(std::tie(log.traceMarks[0].frame, log.traceMarks[0].lines, log.traceMarks[0].hash),
              std::tie(mark.frame, mark.lines, mark.hash));
    // Lines count from 1, so 0 means that no line was cut.
    EXPECT_EQ(log.cutLine, 0);
    // An idle frame costs a few bytes.
    EXPECT_LT(ReplayFormat::frameLine(idle, idle).size(), 40u);
}

// A frame line counts as finished only with its newline, so even a cut that takes just the newline
// away drops the frame.
TEST(ReplayFile, ALastLineCutShortIsLeftOutAndTheFramesBeforeItPlay) {
    std::string whole = headerText() + idleFrames(3);
    // The offset at which the third frame's line begins.
    const size_t before = headerText().size() + idleFrames(2).size();
    const size_t last = whole.size() - before;  // the third frame's line, its end included
    // Keeps 1 byte of the line, then 5 bytes, then all of it but the newline.
    for (size_t cut : {size_t{1}, size_t{5}, last - 1}) {
        std::string text = whole.substr(0, before + cut);
        session::ReplayLog log = ReplayReader::parse(text);
        EXPECT_EQ(log.frames.size(), 2u) << text;
        EXPECT_EQ(log.cutLine, 4) << text;
    }
    EXPECT_EQ(ReplayReader::parse(whole).cutLine, 0);
}

// A header without its newline is a fault, unlike a last frame line without one. The unclosed line
// of frame 2 does end in a newline, so it counts as finished and is refused as bad JSON. The
// header of version 0.0.1 lacks a seed as well, yet the version is what gets reported, so that
// check comes first.
TEST(ReplayFile, AFaultyFileNamesTheLineAndWhatIsWrong) {
    std::string header = headerText();
    std::string frame1 = idleFrames(1);
    struct Case {
        std::string text;
        // 0 stands for the text as a whole and is used when it is empty.
        int line;
        // Has to occur somewhere in what(), which may say more around it.
        std::string says;
    } cases[] = {
        {"", 0, "the file is empty"},
        {header.substr(0, header.size() - 1), 1, "the header line is cut short"},
        {frame1 + frame1, 1, "not a Longshot recording"},
        {"{\"replay\":\"longshot replay\",\"format\":1,\"version\":\"0.0.1\"}\n", 1,
         "recorded by longshot 0.0.1 in replay format 1"},
        {"{\"replay\":\"longshot replay\",\"format\":7}\n", 1, "in replay format 7"},
        {"{\"replay\":\"longshot replay\",\"format\":1,\"version\":\"" +
             ReplayFormat::gameVersion() + "\"}\n",
         1, "\"seed\" is missing"},
        {header + frame1 + "{\"f\":2,\"dt\":0.01\n", 3, "not a line of JSON"},
        {header + "{\"f\":1,\"dt\":-0.5}\n", 2, "\"dt\" is out of range"},
        {header + "{\"f\":1,\"dt\":\"fast\"}\n", 2, "\"dt\" is not a number"},
        {header + "{\"f\":1}\n", 2, "\"dt\" is missing"},
        {header + "{\"f\":2,\"dt\":0.01}\n", 2, "frame 2 where frame 1 was due"},
        {header + "{\"f\":1.5,\"dt\":0.01}\n", 2, "\"f\" is not a whole number"},
        {header + "{\"f\":1,\"dt\":0.01,\"weapon\":12}\n", 2, "\"weapon\" is out of range"},
        {header + "{\"f\":1,\"dt\":0.01,\"look\":[1,\"a\"]}\n", 2, "\"look\" is not a pair"},
        {header + "{\"f\":1,\"dt\":0.01,\"fire\":1}\n", 2, "\"fire\" is not true or false"},
        {header + "{\"f\":1,\"dt\":0.01,\"size\":[-4,2]}\n", 2,
         "\"size\" is not a size in whole pixels"},
        {header + "[1,2]\n", 2, "a frame line is not a JSON object"},
        {header + frame1 + "{\"after\":4,\"notices\":1,\"closes\":0}\n", 3,
         "a check of frame 4 after frame 1"},
        {header + frame1 + "{\"traced\":2,\"lines\":1,\"hash\":\"00000000000000ff\"}\n", 3,
         "a mark of the trace at frame 2 after frame 1"},
        {header + frame1 + "{\"traced\":1,\"lines\":1,\"hash\":\"ff\"}\n", 3,
         "\"hash\" is not 16 hexadecimal digits"},
        {header + frame1 + "{\"traced\":1,\"lines\":1,\"hash\":\"-00000000000000f\"}\n", 3,
         "\"hash\" is not 16 hexadecimal digits"},
        {header + frame1 + "{\"traced\":1,\"lines\":-1,\"hash\":\"00000000000000ff\"}\n", 3,
         "\"lines\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReplayReader::parse(c.text);
            // Reached only if parse did not throw. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "read without a fault";
        } catch (const ReplayError& fault) {
            EXPECT_EQ(fault.line(), c.line);
            EXPECT_NE(std::string(fault.what()).find(c.says), std::string::npos) << fault.what();
        }
    }
}

TEST(ReplayFile, AHeaderAtTheWindowsLimitsReads) {
    // 7680 x 4320 and 8192 x 4050 both come to 33177600 pixels. 0 x 0 is accepted as well,
    // although 0 x 720 is refused in the next test, so a zero side is allowed only if both are
    // zero.
    for (auto [width, height] : {std::pair{7680, 4320}, {8192, 4050}, {0, 0}}) {
        ReplayHeader header = plainHeader();
        header.width = width, header.height = height;
        session::ReplayLog log = ReplayReader::parse(ReplayFormat::headerLine(header) + "\n");
        EXPECT_EQ(log.header.width, width);
        EXPECT_EQ(log.header.height, height);
    }
}

// Each row completes a header that already has the right format and version. In the size rows,
// 8193 x 100 is small in area but one pixel too wide, while 8192 x 8192 has a width that is
// accepted above but 67108864 pixels, about twice the area accepted there.
TEST(ReplayFile, AHeaderOfBadValuesIsRefused) {
    const std::string start = "{\"replay\":\"longshot replay\",\"format\":1,\"version\":\"" +
                              ReplayFormat::gameVersion() + "\",";
    // Fills in the fields that the first three rows do not test, so that their own seed or prefs
    // is the one at fault.
    const std::string rest = "\"start\":\"splash\",\"memory\":4096,\"ads\":[],\"size\":[1,1]";
    struct Case {
        std::string fields;
        std::string says;
    } cases[] = {
        {"\"seed\":-1,\"prefs\":{}," + rest, "\"seed\" is not a whole number"},
        {"\"seed\":1,\"prefs\":{\"Cash\":2147483648}," + rest, "\"Cash\" is out of range"},
        {"\"seed\":1,\"prefs\":[]," + rest, "\"prefs\" is not an object"},
        {"\"seed\":1,\"prefs\":{},\"ads\":[3],\"start\":\"splash\",\"memory\":1,\"size\":[1,1]",
         "\"ads\" holds something other than a text"},
        {"\"seed\":1,\"prefs\":{},\"start\":7,\"memory\":1,\"ads\":[],\"size\":[1,1]",
         "\"start\" is missing or not a text"},
        // The window opens at the header's size: held to what --size may ask for.
        {"\"seed\":1,\"prefs\":{},\"start\":\"splash\",\"memory\":1,\"ads\":[],\"size\":[8192,"
         "8192]",
         "a window of 8192x8192, larger than the game opens"},
        {"\"seed\":1,\"prefs\":{},\"start\":\"splash\",\"memory\":1,\"ads\":[],\"size\":[8193,100]",
         "a window of 8193x100"},
        {"\"seed\":1,\"prefs\":{},\"start\":\"splash\",\"memory\":1,\"ads\":[],\"size\":[0,720]",
         "a window of 0x720"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            // Closes the object and ends the line. Without the newline each row would be reported
            // as a header cut short.
            ReplayReader::parse(start + c.fields + "}\n");
            ADD_FAILURE() << "read without a fault";
        } catch (const ReplayError& fault) {
            EXPECT_EQ(fault.line(), 1);
            EXPECT_NE(std::string(fault.what()).find(c.says), std::string::npos) << fault.what();
        }
    }
}

}  // namespace
