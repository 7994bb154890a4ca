/*
 * Writes small JSON scene files into a scratch folder, then loads or validates them with the
 * SceneLoader and checks the objects built or the faults reported. A component class must be in
 * the registry before a scene that uses it is read. Tests that call loadSceneNow first hook the
 * loader into the engine with setSceneBuilder; others call build directly. validateAll returns its
 * faults as messages, while build throws SceneError. Parameterised suites feed in wrong, hostile
 * and unreadable files, and the last test counts how often a file is parsed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <stdlib.h>
#include <sys/stat.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::GameObject;

// A component with one field of each kind the scenes here set: numbers, a flag, text, references
// to an object and to a component, a fixed array and a list that grows. Tap and TapBy give buttons
// a handler without and with an argument, and both change count so that a press can be seen.
class Holder : public engine::Component {
    ENGINE_COMPONENT(Holder)
public:
    int32_t count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    engine::Ref<GameObject> panel;
    engine::Ref<engine::Text> caption;
    std::array<engine::Ref<GameObject>, 3> slots;
    std::vector<int32_t> numbers;
    void Tap() { ++count; }
    void TapBy(int n) { count += n; }
};

// The strings are the names a scene file uses. A key that matches none of them is reported as "no
// such field", so a name changed here must change in the JSON texts below too.
ENGINE_REFLECT(Holder) {
    r.field("count", &Holder::count).field("speed", &Holder::speed).field("on", &Holder::on);
    r.field("label", &Holder::label)
        .field("panel", &Holder::panel)
        .field("caption", &Holder::caption);
    // Each entry also has a name of its own, so a scene can set "SlotTwo" alone or give "slots" as
    // a list. The array is fixed at three entries, and a list of four is a fault.
    r.array("slots", &Holder::slots, {"SlotOne", "SlotTwo", "SlotThree"});
    // A vector has no fixed room: it starts empty and takes the length of the list in the scene.
    r.array("numbers", &Holder::numbers);
    r.method("Tap", &Holder::Tap).method("TapBy", &Holder::TapBy);
}

// A scratch folder of the test's own, made fresh and removed with everything in it.
struct Folder {
    // The folder is created as the struct is constructed, so a test has only to declare one.
    fs::path dir = make();
    ~Folder() { fs::remove_all(dir); }
    // Replaces a file of the same name. The temporary stream is closed at the end of the
    // statement, so the loader finds the text complete.
    void write(const std::string& scene, const std::string& text) {
        std::ofstream(dir / (scene + ".json")) << text;
    }
    // mkdtemp writes the unique name over the six X characters in place, which is why it needs a
    // string it can change.
    static fs::path make() {
        std::string name = (fs::temp_directory_path() / "longshot-scenes-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("no scratch folder: " + name);
        return name;
    }
};

// Boss points to objects by their path from the root, such as UI/Panel. Crate is a copy of the
// template Box with its own name and one field changed through "fields", whose keys join class and
// field. The button's list mixes a bare handler name with one that carries an argument.
const char* kGoodScene = R"({
  "scene": "good",
  "templates": { "Box": { "name": "box", "tag": "Metal", "components": [ { "class": "Holder", "count": 1 } ] } },
  "objects": [
    { "name": "UI", "children": [
      { "name": "Panel", "shown": false },
      { "name": "Caption", "components": [ { "class": "Text", "text": "hello", "colour": "#ff0000" } ] },
      { "name": "Go", "components": [ { "class": "Button", "onClick": ["Holder.Tap", { "call": "Holder.TapBy", "arg": 5 }] } ] }
    ] },
    { "name": "Boss", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
      { "class": "Holder", "count": 7, "speed": 2.5, "on": true, "label": "x", "panel": "UI/Panel",
        "caption": "UI/Caption", "SlotTwo": "UI/Go", "numbers": [4, 5, 6] } ] },
    { "use": "Box", "name": "Crate", "fields": { "Holder.count": 9 } }
  ]
})";

TEST(SceneLoader, BuildsObjectsFieldsReferencesTemplatesAndBindings) {
    Folder folder;
    folder.write("good", kGoodScene);
    Engine engine;
    engine.registry().add<Holder>();
    engine::SceneLoader loader(folder.dir, engine.registry());
    // The builder refers to the loader instead of owning it, so the loader must live for as long
    // as scenes are loaded.
    engine.setSceneBuilder([&](Engine& e, const std::string& name) { loader.build(e, name); });
    engine.loadSceneNow("good");

    auto holders = engine.componentsOf("Holder");
    // Stops the test here if the count is off, since both entries are indexed below. They come in
    // the order of the file: Boss, then Crate.
    ASSERT_EQ(holders.size(), 2u);
    auto& boss = static_cast<Holder&>(*holders[0]);
    EXPECT_EQ(boss.count, 7);
    EXPECT_FLOAT_EQ(boss.speed, 2.5f);
    EXPECT_TRUE(boss.on);
    EXPECT_EQ(boss.panel->path(), "UI/Panel");
    EXPECT_FALSE(boss.panel->activeSelf());
    EXPECT_EQ(boss.caption->text, "hello");
    EXPECT_EQ(boss.caption->colour.hex(), "#ff0000");
    // Only SlotTwo was given, so the entry before it stays an empty reference.
    EXPECT_FALSE(static_cast<bool>(boss.slots[0]));
    EXPECT_EQ(boss.slots[1]->name, "Go");
    EXPECT_EQ(boss.numbers, (std::vector<int32_t>{4, 5, 6}));
    // The yaw is worked out from a quaternion of rounded numbers, so it is compared with a
    // tolerance.
    EXPECT_NEAR(boss.gameObject().rotation().yawDegrees(), 90, 1e-3);
    auto& crate = static_cast<Holder&>(*holders[1]);
    // The 9 from "fields" wins over the template's 1, while the tag, which Crate does not mention,
    // is kept from the template.
    EXPECT_EQ(crate.count, 9);
    EXPECT_EQ(crate.gameObject().tag, "Metal");
    EXPECT_EQ(crate.gameObject().name, "Crate");

    // The button's own object has no Holder, and the press acts on the one on Boss. Both handlers
    // run: Tap makes 7 into 8 and TapBy adds 5 for 13.
    engine.press(*engine.first<engine::Button>());
    EXPECT_EQ(boss.count, 7 + 1 + 5);
    EXPECT_TRUE(loader.validateAll().empty());
}

struct BrokenCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    const char* objects;   // the "objects" array of a scene called "bad"
    const char* expected;  // part of the one message reported
};

class BrokenScenes : public ::testing::TestWithParam<BrokenCase> {};

// Each case is tried twice: validateAll must describe the fault with its object and file, and a
// real load must throw. The empty root list shows that a failed load leaves no half-built scene in
// the engine.
TEST_P(BrokenScenes, ReportThePlaceAndDoNotLoad) {
    Folder folder;
    // The case supplies only the objects array; the scene around it is sound, so the fault found
    // is the one the case put in.
    folder.write("bad", std::string(R"({ "scene": "bad", "objects": )") + GetParam().objects + "}");
    Engine engine;
    engine.registry().add<Holder>();
    engine::SceneLoader loader(folder.dir, engine.registry());
    auto faults = loader.validateAll();
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(GetParam().expected), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("bad.json"), std::string::npos) << faults[0];

    engine.setSceneBuilder([&](Engine& e, const std::string& name) { loader.build(e, name); });
    EXPECT_THROW(engine.loadSceneNow("bad"), engine::SceneError);
    EXPECT_TRUE(engine.roots().empty());
}

// Each case breaks one rule. Types are strict: "7" in quotes and 1.5 are both refused for a whole
// number, and 3000000000 is whole but above 2147483647, the largest 32-bit signed value. A path
// must lead to exactly one object, and a reference to a component needs that component on the
// object it names.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenScenes,
    ::testing::Values(
        BrokenCase{"UnknownClass", R"([{"name":"A","components":[{"class":"Nope"}]}])",
                   "A: unknown class \"Nope\""},
        BrokenCase{"UnknownField", R"([{"name":"A","components":[{"class":"Holder","cnt":1}]}])",
                   "A: Holder.cnt: no such field"},
        BrokenCase{"WrongType", R"([{"name":"A","components":[{"class":"Holder","count":"7"}]}])",
                   "A: Holder.count: expected a whole number"},
        BrokenCase{"FractionForInt",
                   R"([{"name":"A","components":[{"class":"Holder","count":1.5}]}])",
                   "Holder.count: expected a whole number"},
        BrokenCase{"IntOutOfRange",
                   R"([{"name":"A","components":[{"class":"Holder","count":3000000000}]}])",
                   "32-bit"},
        BrokenCase{"DanglingPath",
                   R"([{"name":"A","components":[{"class":"Holder","panel":"B/C"}]}])",
                   "A: Holder.panel: no object at path \"B/C\""},
        BrokenCase{
            "AmbiguousPath",
            R"([{"name":"B"},{"name":"B"},{"name":"A","components":[{"class":"Holder","panel":"B"}]}])",
            "ambiguous"},
        BrokenCase{"WrongComponent",
                   R"([{"name":"B"},{"name":"A","components":[{"class":"Holder","caption":"B"}]}])",
                   "has no Text"},
        BrokenCase{"DuplicateField",
                   R"([{"name":"A","components":[{"class":"Holder","count":1,"count":2}]}])",
                   "A: Holder.count: the same field is given twice"},
        BrokenCase{"UnknownMethod",
                   R"([{"name":"A","components":[{"class":"Button","onClick":["Holder.Nope"]}]}])",
                   "no method Holder.Nope"},
        BrokenCase{"WrongArgument",
                   R"([{"name":"A","components":[{"class":"Button","onClick":["Holder.TapBy"]}]}])",
                   "takes a whole-number argument"},
        BrokenCase{
            "TooManyEntries",
            R"([{"name":"A","components":[{"class":"Holder","slots":[null,null,null,null]}]}])",
            "room for 3"},
        BrokenCase{"MissingName", R"([{"components":[]}])", "needs a \"name\""},
        BrokenCase{"UnknownTemplate", R"([{"use":"Ghost","name":"A"}])", "no template named"},
        BrokenCase{"BadVector", R"([{"name":"A","position":[1,2]}])",
                   "position: must be an array of 3 numbers"},
        BrokenCase{"MalformedJson", R"([{"name":"A",}])", "line 1:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoader, UnknownSceneAndWrongSceneName) {
    Folder folder;
    // The file name and the "scene" inside it must agree; here they differ on purpose.
    folder.write("other", R"({ "scene": "something", "objects": [] })");
    Engine engine;
    engine::SceneLoader loader(folder.dir, engine.registry());
    // A name without a file and a name that steps out of the folder must both end in a SceneError.
    EXPECT_THROW(loader.build(engine, "missing"), engine::SceneError);
    EXPECT_THROW(loader.build(engine, "../other"), engine::SceneError);
    auto faults = loader.validateAll();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("\"scene\" must be \"other\""), std::string::npos);
}

// Reserves the full length first, so tens of thousands of pieces are joined without growing the
// string again and again.
std::string repeated(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Adds no line breaks of its own, so the line numbers expected below follow from the breaks in the
// arguments alone. Templates stand ahead of the objects, and a break inside them moves the objects
// down as well.
std::string sceneOf(const std::string& objects, const std::string& templates = "{}") {
    return R"({ "scene": "bad", "templates": )" + templates + R"(, "objects": )" + objects + "}";
}

// Scene files built to break the loader. Each gives one message that names the file, the
// line and the place, quotes no more than a short excerpt, and never takes the loader down.
struct HostileCase {
    const char* name;
    // A function and not a finished string, so a text of a megabyte is built only when its own
    // case runs.
    std::function<std::string()> text;  // of bad.json
    const char* expected;               // part of the first message
};

class HostileScenes : public ::testing::TestWithParam<HostileCase> {};

// Checks the first message for content and each message for length, since a fault may involve a
// name or value of a million bytes. Both validateAll and build must come back with an ordinary
// error, and no object may be left in the engine.
TEST_P(HostileScenes, FailWithAShortMessageNamingFileLineAndPlace) {
    Folder folder;
    folder.write("bad", GetParam().text());
    Engine engine;
    engine.registry().add<Holder>();
    engine::SceneLoader loader(folder.dir, engine.registry());
    auto faults = loader.validateAll();
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(GetParam().expected), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("bad.json: "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("line "), std::string::npos) << faults[0];
    // The excerpt keeps the test's own output short when a message turns out to be huge.
    for (const auto& fault : faults)
        EXPECT_LT(fault.size(), 400u) << fault.substr(0, 400);
    EXPECT_THROW(loader.build(engine, "bad"), engine::SceneError);
    EXPECT_TRUE(engine.roots().empty());
}

// A hundred thousand unknown keys on one object are one fault many times over: the first
// few are told, and the rest counted, not listed.
TEST(SceneLoader, AFloodOfFaultsIsToldByItsFirstFewAndCounted) {
    // The object has a valid name, so the 100000 keys from k0 to k99999 are what is wrong with it.
    std::string object = R"({"name":"A")";
    for (int i = 0; i < 100000; ++i)
        object += ",\"k" + std::to_string(i) + "\":1";
    object += "}";
    Folder folder;
    folder.write("bad", sceneOf("[" + object + "]"));
    Engine engine;
    engine::SceneLoader loader(folder.dir, engine.registry());
    const auto faults = loader.validateAll();
    ASSERT_FALSE(faults.empty());
    // A loose bound on the list; the exact split is checked through the last message.
    EXPECT_LE(faults.size(), 25u);
    EXPECT_NE(faults.front().find("unknown key"), std::string::npos) << faults.front();
    // Twenty faults are told one by one, and 100000 - 20 = 99980 are left for the closing count.
    EXPECT_NE(faults.back().find("bad.json: 99980 more faults"), std::string::npos)
        << faults.back();
    EXPECT_THROW(loader.build(engine, "bad"), engine::SceneError);
}

// The limits are tried on size, depth and number range. Where a line number is expected, it comes
// from the line breaks written into that case's text.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostileScenes,
    ::testing::Values(
        HostileCase{"TemplateUsesItself",
                    [] {
                        // Copying Loop for A meets another use of Loop in the child y before the
                        // first copy is done. The message gives the place, A/y, and the chain of
                        // templates that led back.
                        return sceneOf(
                            R"([{"use":"Loop","name":"A"}])",
                            R"({"Loop":{"name":"x","children":[{"use":"Loop","name":"y"}]}})");
                    },
                    "A/y: template \"Loop\" uses itself: Loop -> Loop (line 1)"},
        HostileCase{"TemplatesUseEachOther",
                    [] {
                        return sceneOf(
                            R"([{"use":"Ping","name":"A"}])",
                            R"({"Ping":{"name":"x","children":[{"use":"Pong","name":"b"}]},
                                           "Pong":{"name":"x","children":[{"use":"Ping","name":"c"}]}})");
                    },
                    "A/b/c: template \"Ping\" uses itself: Ping -> Pong -> Ping (line 2)"},
        HostileCase{"TemplateCopiesNestTooDeep",
                    [] {
                        // T0 to T99 each hold one child that uses the next template, and T100 ends
                        // the chain. There is no loop and the file itself is nested shallowly, but
                        // the copies would go 101 objects deep, so depth has to be counted while
                        // templates are expanded.
                        std::string templates = "{";
                        for (int i = 0; i < 100; ++i)
                            templates += (i ? "," : "") + std::string("\"T") + std::to_string(i) +
                                         "\":{\"name\":\"n\",\"children\":[{\"use\":\"T" +
                                         std::to_string(i + 1) + "\",\"name\":\"n\"}]}";
                        templates += ",\"T100\":{\"name\":\"n\"}}";
                        return sceneOf(R"([{"use":"T0","name":"A"}])", templates);
                    },
                    "objects nest deeper than 64 levels"},
        HostileCase{"ChildrenNestTooDeep",
                    [] {
                        // The break after each opening bracket puts object n on line n. Each
                        // object opens two brackets, itself and its list of children, so object 64
                        // opens the 129th in the file, and that is where the fault is placed.
                        return sceneOf("[" + repeated("{\"name\":\"n\",\"children\":[\n", 12000) +
                                       repeated("]}", 12000) + "]");
                    },
                    "line 64: n/n/n"},
        HostileCase{"ValueNestsTooDeep",
                    [] {
                        // The depth lies inside the value of a field, not in the objects. Such
                        // input must end in a message, not in a stack used up by recursion.
                        return sceneOf(
                            R"([{"name":"A","components":[{"class":"Holder","numbers":)" +
                            repeated("[", 50000) + repeated("]", 50000) + "}]}]");
                    },
                    "A: nested deeper than 128 levels"},
        HostileCase{"NumberBeyondDouble",
                    [] {
                        return sceneOf(
                            "[{\"name\":\"A\",\n\"components\":[{\"class\":\"Holder\",\n"
                            "\"count\":1e400}]}]");
                    },
                    "line 3:13: A: number \"1e400\" is out of range"},
        HostileCase{"NumberBeyondFloat",
                    [] {
                        // 1e39 fits a double, whose range ends near 1.8e308, but not a float,
                        // which ends near 3.4e38. The text parses, and the field refuses the
                        // value.
                        return sceneOf(
                            R"([{"name":"A","components":[{"class":"Holder","speed":1e39}]}])");
                    },
                    "A: Holder.speed: expected a number a float can hold, got 1e+39"},
        HostileCase{"PositionBeyondFloat",
                    [] { return sceneOf(R"([{"name":"A","position":[0,-1e39,0]}])"); },
                    "A: position: must be an array of 3 numbers a float can hold"},
        HostileCase{"LongTextInANumberField",
                    [] {
                        // 1 << 20 is 1048576 characters. The expected part shows only the start of
                        // the value, and the length check in the test sees to it that the rest is
                        // cut.
                        return sceneOf(R"([{"name":"A","components":[{"class":"Holder",
                                       "count":")" +
                                       std::string(1 << 20, 'x') + "\"}]}]");
                    },
                    "A: Holder.count: expected a whole number, got \"xxxx"},
        HostileCase{"LongUnfinishedText",
                    [] { return sceneOf("[{\"name\":\"" + std::string(1 << 20, 'x')); },
                    "missing closing quote"},
        HostileCase{"LongNames",
                    [] {
                        // The object's name and its class are both a mebibyte long, so each has to
                        // be cut short for the message to stay under its limit. The place still
                        // tells the full length in bytes.
                        std::string name(1 << 20, 'n');
                        return sceneOf(R"([{"name":")" + name + R"(","components":[{"class":")" +
                                       name + R"("}]}])");
                    },
                    "(1048576 bytes): unknown class \"nnnn"},
        HostileCase{"FaultDeepInTheFile",
                    [] {
                        return sceneOf(
                            "[\n{\"name\":\"A\"},\n{\"name\":\"B\",\n\"components\":"
                            "[{\"class\":\"Holder\",\n\"on\":3}]}]");
                    },
                    "B: Holder.on: expected true or false, got 3 (line 5)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Paths that are not scene files: each is refused by its name and why, at once, and
// validation goes on to the other files of the folder.
struct NotAFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something at the path
    // Compared as the whole end of the message, not as a part of it like the expected texts above.
    const char* why;
};

class NotSceneFiles : public ::testing::TestWithParam<NotAFileCase> {};

// The odd path sits between two ordinary files with one fault each, and three faults must come
// back in the order of the file names. A loader that gave up at splash.json would never reach
// zlast.json. The scene splash itself must also fail to build.
TEST_P(NotSceneFiles, AreRefusedAndValidationGoesOn) {
    Folder folder;
    fs::path splash = folder.dir / "splash.json";
    GetParam().make(splash);
    // The number is out of range for a double, so this file already fails while it is parsed.
    folder.write("another", R"({ "scene": "another", "objects": [{"name":"A","layer":1e400}] })");
    folder.write(
        "zlast",
        R"({ "scene": "zlast", "objects": [{"name":"A","components":[{"class":"Nope"}]}] })");
    Engine engine;
    engine::SceneLoader loader(folder.dir, engine.registry());
    auto faults = loader.validateAll();
    // Stops here if a file was skipped or reported twice, since the entries are then read by
    // position.
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("another.json: line 1:"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("out of range"), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1], splash.string() + ": cannot be read: " + GetParam().why);
    EXPECT_NE(faults[2].find("zlast.json: A: unknown class \"Nope\""), std::string::npos)
        << faults[2];
    EXPECT_THROW(loader.build(engine, "splash"), engine::SceneError);
}

// Each path has to be judged before it is read. Opening a pipe that nobody writes to would wait
// without end, and /dev/zero never runs out of bytes. The link is judged by what it points to, so
// the message speaks of a device.
INSTANTIATE_TEST_SUITE_P(
    Faults, NotSceneFiles,
    ::testing::Values(
        NotAFileCase{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                     "a folder, not a regular file"},
        NotAFileCase{"NamedPipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
                     "a named pipe, not a regular file"},
        NotAFileCase{"LinkToEndlessDevice",
                     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                     "a character device, not a regular file"},
        NotAFileCase{"LargerThanAnyScene",
                     [](const fs::path& p) {
                         // resize_file needs a file that exists, so one byte is written first. 33
                         // * 1024 * 1024 is 34603008 bytes, one MiB over the limit.
                         std::ofstream(p) << "{";
                         fs::resize_file(p, 33 * 1024 * 1024);  // sparse: takes no disk
                     },
                     "34603008 bytes, more than the 32 MiB a file of this kind may have"}),
    [](const auto& info) { return std::string(info.param.name); });

// Links as such are allowed, in contrast to the link to a device above. The "scene" inside has to
// match the name of the link, splash, and not that of the file behind it.
TEST(SceneLoader, ALinkToASceneFileReadsAsTheFile) {
    Folder folder;
    folder.write("real", R"({ "scene": "splash", "objects": [{"name":"A"}] })");
    fs::create_symlink(folder.dir / "real.json", folder.dir / "splash.json");
    Engine engine;
    engine::SceneLoader loader(folder.dir, engine.registry());
    loader.build(engine, "splash");
    ASSERT_EQ(engine.roots().size(), 1u);
    EXPECT_EQ(engine.roots()[0]->name, "A");
}

// The level scene is loaded once a level: a file read again unchanged is built from the
// parse kept, a file that has changed in any way is read anew, broken or mended.
TEST(SceneLoader, AFileReadAgainUnchangedIsNotParsedAgain) {
    Folder folder;
    Engine engine;
    engine.registry().add<Holder>();
    engine::SceneLoader loader(folder.dir, engine.registry());
    engine.setSceneBuilder([&](Engine& e, const std::string& name) { loader.build(e, name); });
    // Loads the scene afresh on each call and returns the first Holder of that load, so a
    // reference from an earlier call must not be used after the next one.
    auto boss = [&]() -> Holder& {
        engine.loadSceneNow("good");
        return static_cast<Holder&>(*engine.componentsOf("Holder").at(0));
    };
    folder.write("good", kGoodScene);
    Holder* first = &boss();
    Holder& again = boss();
    EXPECT_NE(first, &again);
    // The second load is built from the kept parse, and its values and references must still come
    // out in full, with paths resolved among the new objects.
    EXPECT_EQ(again.count, 7);
    EXPECT_EQ(again.panel->path(), "UI/Panel");
    EXPECT_EQ(again.caption->text, "hello");
    EXPECT_EQ(loader.parses(), 1u);

    std::string changed = kGoodScene;
    // The new text is as long as the old one, ten characters for ten, so the size of the file does
    // not give the change away.
    changed.replace(changed.find("\"count\": 7"), 10, "\"count\": 8");
    folder.write("good", changed);
    EXPECT_EQ(boss().count, 8);
    EXPECT_EQ(loader.parses(), 2u);

    // Cuts off the last line break and the closing brace, which leaves the outermost object open.
    folder.write("good", changed.substr(0, changed.size() - 2));
    // A failed parse is not kept: both tries read the file again, which takes the count from 2 to
    // 4.
    for (int time = 0; time < 2; ++time)
        EXPECT_THROW(loader.build(engine, "good"), engine::SceneError);
    folder.write("good", kGoodScene);
    EXPECT_EQ(boss().count, 7);
    // One parse for the first text, one for the changed one, two for the broken one and one for
    // the mended one make 5.
    EXPECT_EQ(loader.parses(), 5u);
}

}  // namespace
