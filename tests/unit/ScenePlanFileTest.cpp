/*
 * Builds the game's scenes twice, once by parsing their files and once from plans written to bytes
 * and read back, and compares the two as text. A scene goes from SceneLoader's built entries
 * through ScenePlanFile::write into a ScenePlanFile, which another loader takes with usePrebuilt.
 * The loaders' parse counters show which road was taken. The second test calls build directly,
 * changing one input at a time: the text, the scene's name, the registry, then the bytes
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ScenePlanFile.h"
#include "session/GameClasses.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;
using engine::GameObject;

const fs::path kScenes = fs::path(LONGSHOT_TEST_ASSETS) / "scenes";

// Pointers are written as paths, because two engines never share addresses. An empty variant and a
// null pointer both read "null", and a component reads as its object's path, a colon and its
// class, so two of one class on one object look alike.
std::string valueText(const engine::Value& value) {
    std::ostringstream out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be if constexpr: each alternative compiles only its own, and
            // monostate has no stream operator to fall through to. Hex floats keep every bit, so
            // 0.1f reads 0x1.99999ap-4 and a value one bit away differs.
            if constexpr (std::is_same_v<T, std::monostate>)
                out << "null";
            else if constexpr (std::is_same_v<T, std::shared_ptr<GameObject>>)
                out << (v ? v->path() : "null");
            else if constexpr (std::is_same_v<T, std::shared_ptr<engine::Component>>)
                out << (v ? v->gameObject().path() + ":" + v->classInfo().name() : "null");
            else if constexpr (std::is_same_v<T, float>)
                out << std::hexfloat << v;
            else if constexpr (std::is_same_v<T, double>)
                out << std::hexfloat << v;
            else
                out << v;
        },
        value);
    return out.str();
}

// Everything scene data sets on an object and its subtree, every float to the last bit.
void describe(const GameObject& object, std::ostringstream& out) {
    auto p = object.localPosition;
    auto r = object.localRotation;
    auto s = object.localScale;
    out << object.path() << " tag=" << object.tag << " layer=" << object.layer
        << " shown=" << object.activeSelf() << std::hexfloat << " p=" << p.x << "," << p.y << ","
        << p.z << " r=" << r.w << "," << r.x << "," << r.y << "," << r.z << " s=" << s.x << ","
        << s.y << "," << s.z << std::defaultfloat << "\n";
    for (const auto& component : object.components()) {
        const auto& info = component->classInfo();
        out << "  " << info.name() << "\n";
        for (const auto& field : info.fields()) {
            // A static field belongs to the class and not to this component, and one without a
            // getter cannot be read.
            if (field.isStatic || !field.get) continue;
            // A plain field counts as one entry and prints as name[0]. An empty array prints no
            // line, so arrays of different lengths show up as lines missing or added.
            size_t entries = field.isArray ? field.size(component.get()) : 1;
            for (size_t i = 0; i < entries; ++i)
                out << "    " << field.name << "[" << i
                    << "]=" << valueText(field.get(component.get(), i)) << "\n";
        }
    }
    // Children follow in their stored order, so two scenes with the same objects in another order
    // differ too.
    for (const auto& child : object.children())
        describe(*child, out);
}

// Each call builds into an engine of its own, so nothing from an earlier scene can leak into the
// text. The loader is the caller's, who reads its parse count afterwards.
std::string describeScene(engine::SceneLoader& loader, const std::string& scene) {
    Engine engine;
    session::registerGameClasses(engine.registry());
    loader.build(engine, scene);  // as built, before any step of its own has run
    std::ostringstream out;
    for (const auto& root : engine.roots())
        describe(*root, out);
    return out.str();
}

// Scenes are long: the first line that differs says enough.
void expectSameLines(const std::string& got, const std::string& wanted) {
    std::istringstream a(got), b(wanted);
    std::string lineA, lineB;
    for (int line = 1; std::getline(b, lineB); ++line) {
        // Running out of built lines counts as a difference, so a scene that is cut short fails
        // here.
        if (!std::getline(a, lineA) || lineA != lineB) {
            ADD_FAILURE() << "line " << line << ": expected " << lineB << "\n got " << lineA;
            return;
        }
    }
    // Reached only when every wanted line matched; what is left to catch is a surplus at the end.
    EXPECT_FALSE(std::getline(a, lineA)) << "more lines than built: " << lineA;
}

// The plans the game's binary carries: every scene made from them is the scene its file
// builds, field for field, and no file is parsed for it.
TEST(ScenePlanFile, TheGamesScenesMadeFromTheirPlansAreTheScenesTheirFilesBuild) {
    Engine engine;
    session::registerGameClasses(engine.registry());
    engine::SceneLoader parsing(kScenes, engine.registry());
    // Validation comes before builtScenes() in both tests: the entries are taken from a loader
    // that has been through all its scenes without a complaint.
    ASSERT_TRUE(parsing.validateAll().empty());
    auto plans = std::make_shared<std::string>(engine::ScenePlanFile::write(parsing.builtScenes()));
    auto file = std::make_shared<engine::ScenePlanFile>(*plans);
    ASSERT_EQ(file->size(), parsing.sceneNames().size());

    for (const auto& scene : parsing.sceneNames()) {
        SCOPED_TRACE(scene);
        // New loaders for each scene start their counts at zero, so exactly 1 and 0 can be
        // expected below.
        engine::SceneLoader fresh(kScenes, engine.registry());
        engine::SceneLoader planned(kScenes, engine.registry());
        planned.usePrebuilt(file);
        expectSameLines(describeScene(planned, scene), describeScene(fresh, scene));
        EXPECT_EQ(fresh.parses(), 1u);
        EXPECT_EQ(planned.parses(), 0u);
        // Validating goes over the other scenes as well, and the count must still be zero after
        // it.
        EXPECT_TRUE(planned.validateAll().empty());
        EXPECT_EQ(planned.parses(), 0u);
    }
}

// A plan serves only the exact text it was made from, and bytes that are not a plan file
// (cut short anywhere, or another file altogether) hold none.
TEST(ScenePlanFile, APlanServesOnlyItsOwnTextAndBrokenBytesHoldNone) {
    Engine engine;
    session::registerGameClasses(engine.registry());
    engine::SceneLoader parsing(kScenes, engine.registry());
    ASSERT_TRUE(parsing.validateAll().empty());
    auto entries = parsing.builtScenes();
    auto splash = std::find_if(entries.begin(), entries.end(),
                               [](const auto& e) { return e.scene == "splash"; });
    ASSERT_NE(splash, entries.end());
    std::string bytes = engine::ScenePlanFile::write({*splash});
    engine::ScenePlanFile file(bytes);
    // The untouched entry has to build first, or the refusals after it would prove nothing.
    EXPECT_TRUE(file.build("splash", splash->text, engine.registry()));
    EXPECT_FALSE(file.build("splash", splash->text + " ", engine.registry()));
    EXPECT_FALSE(file.build("MainMenu", splash->text, engine.registry()));
    // A registry in which no game class has been registered: the same name and text are refused
    // here too.
    engine::ComponentRegistry bare;
    EXPECT_FALSE(file.build("splash", splash->text, bare));

    // The step grows with the length, giving cuts at 0, 1, 2 up to 8, then 10, 12, 14, 16, 19:
    // dense over the first bytes, sparse later. The full length is never reached, so every cut
    // must be refused.
    for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 8) {
        engine::ScenePlanFile shortened(std::string_view(bytes).substr(0, cut));
        EXPECT_FALSE(shortened.build("splash", splash->text, engine.registry())) << cut;
    }
    // Any byte of the plan gone wrong: a scene or none, never a crash.
    size_t planStart = bytes.find(splash->text) + splash->text.size();
    for (size_t at = planStart; at < bytes.size(); at += 3) {
        std::string spoilt = bytes;
        // Inverting all eight bits guarantees a changed byte, whatever it held.
        spoilt[at] = static_cast<char>(~spoilt[at]);
        engine::ScenePlanFile damaged(spoilt);
        damaged.build("splash", splash->text, engine.registry());
    }
    engine::ScenePlanFile foreign(splash->text);
    EXPECT_EQ(foreign.size(), 0u);
}

}  // namespace
