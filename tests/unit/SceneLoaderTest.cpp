#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::GameObject;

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

ENGINE_REFLECT(Holder) {
    r.field("count", &Holder::count).field("speed", &Holder::speed).field("on", &Holder::on);
    r.field("label", &Holder::label)
        .field("panel", &Holder::panel)
        .field("caption", &Holder::caption);
    r.array("slots", &Holder::slots, {"SlotOne", "SlotTwo", "SlotThree"});
    r.array("numbers", &Holder::numbers);
    r.method("Tap", &Holder::Tap).method("TapBy", &Holder::TapBy);
}

struct Folder {
    fs::path dir =
        fs::temp_directory_path() /
        ("longshot-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    void write(const std::string& scene, const std::string& text) {
        std::ofstream(dir / (scene + ".json")) << text;
    }
};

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
    engine.setSceneBuilder([&](Engine& e, const std::string& name) { loader.build(e, name); });
    engine.loadSceneNow("good");

    auto holders = engine.componentsOf("Holder");
    ASSERT_EQ(holders.size(), 2u);
    auto& boss = static_cast<Holder&>(*holders[0]);
    EXPECT_EQ(boss.count, 7);
    EXPECT_FLOAT_EQ(boss.speed, 2.5f);
    EXPECT_TRUE(boss.on);
    EXPECT_EQ(boss.panel->path(), "UI/Panel");
    EXPECT_FALSE(boss.panel->activeSelf());
    EXPECT_EQ(boss.caption->text, "hello");
    EXPECT_EQ(boss.caption->colour.hex(), "#ff0000");
    EXPECT_FALSE(static_cast<bool>(boss.slots[0]));
    EXPECT_EQ(boss.slots[1]->name, "Go");
    EXPECT_EQ(boss.numbers, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_NEAR(boss.gameObject().rotation().yawDegrees(), 90, 1e-3);
    auto& crate = static_cast<Holder&>(*holders[1]);
    EXPECT_EQ(crate.count, 9);
    EXPECT_EQ(crate.gameObject().tag, "Metal");
    EXPECT_EQ(crate.gameObject().name, "Crate");

    engine.press(*engine.first<engine::Button>());
    EXPECT_EQ(boss.count, 7 + 1 + 5);
    EXPECT_TRUE(loader.validateAll().empty());
}

struct BrokenCase {
    const char* name;
    const char* objects;   // the "objects" array of a scene called "bad"
    const char* expected;  // part of the one message reported
};

class BrokenScenes : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScenes, ReportThePlaceAndDoNotLoad) {
    Folder folder;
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
    folder.write("other", R"({ "scene": "something", "objects": [] })");
    Engine engine;
    engine::SceneLoader loader(folder.dir, engine.registry());
    EXPECT_THROW(loader.build(engine, "missing"), engine::SceneError);
    EXPECT_THROW(loader.build(engine, "../other"), engine::SceneError);
    auto faults = loader.validateAll();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("\"scene\" must be \"other\""), std::string::npos);
}

}  // namespace
