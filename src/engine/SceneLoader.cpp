#include "engine/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Engine.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

const Json kNoTemplates = Json::object();

const std::set<std::string> kObjectKeys = {"name",       "tag",      "layer", "shown",
                                           "position",   "rotation", "quat",  "scale",
                                           "components", "children", "use",   "fields"};

// Collects every fault of one file, each with its place.
class Faults {
public:
    explicit Faults(std::string file) : file_(std::move(file)) {}
    void add(const std::string& place, const std::string& what) {
        messages_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + what);
    }
    bool any() const { return !messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::string file_;
    std::vector<std::string> messages_;
};

std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// Parses a file, reporting duplicate keys with the object and component they stand in.
bool parseFile(const std::string& text, Json& out, Faults& faults) {
    struct Frame {
        std::set<std::string> keys;
        std::string key, name, cls;
    };
    std::vector<Frame> stack;
    std::vector<std::string> duplicates;
    auto context = [&] {
        std::string path;
        for (const auto& f : stack)
            if (!f.name.empty()) path += (path.empty() ? "" : "/") + f.name;
        return path;
    };
    Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                stack.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!stack.empty()) stack.pop_back();
                break;
            case Json::parse_event_t::key: {
                auto& frame = stack.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second) {
                    std::string field = frame.cls.empty() ? frame.key : frame.cls + "." + frame.key;
                    std::string where = context();
                    duplicates.push_back((where.empty() ? "" : where + ": ") + field +
                                         ": the same field is given twice");
                }
                break;
            }
            case Json::parse_event_t::value:
                if (!stack.empty() && parsed.is_string()) {
                    auto& frame = stack.back();
                    if (frame.key == "name") frame.name = parsed.get<std::string>();
                    if (frame.key == "class") frame.cls = parsed.get<std::string>();
                }
                break;
            default:
                break;
        }
        return true;
    };
    try {
        out = Json::parse(text, callback);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto colon = what.find("syntax error");
        faults.add("line " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0),
                   "malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon)));
        return false;
    }
    for (const auto& d : duplicates)
        faults.add("", d);
    return !faults.any();
}

// Builds one scene's objects from its JSON without touching the engine.
class SceneBuild {
public:
    SceneBuild(const ComponentRegistry& registry, Faults& faults)
        : registry_(registry), faults_(faults) {}

    std::vector<std::shared_ptr<GameObject>> run(const Json& doc, const std::string& scene) {
        if (!doc.is_object()) {
            faults_.add("", "the file must hold one JSON object");
            return {};
        }
        for (const auto& [key, value] : doc.items())
            if (key != "scene" && key != "objects" && key != "templates")
                faults_.add("", "unknown key \"" + key + "\" (expected scene, templates, objects)");
        if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"] != scene)
            faults_.add("", "\"scene\" must be \"" + scene + "\", the file's name");
        if (doc.contains("templates")) {
            if (doc["templates"].is_object())
                templates_ = &doc["templates"];
            else
                faults_.add("templates", "must be an object of named templates");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            faults_.add("objects", "must be an array of objects");
            return {};
        }
        std::vector<std::shared_ptr<GameObject>> roots;
        for (const auto& item : doc["objects"])
            if (auto root = buildObject(item, nullptr, "")) roots.push_back(root);
        roots_ = roots;
        for (auto& pending : pending_)
            assign(pending);
        return roots;
    }

private:
    struct Pending {
        std::shared_ptr<Component> component;
        const FieldInfo* field;
        const Json* json;   // lives in the parsed file for the whole build
        std::string place;  // object path
        const Json& value() const { return *json; }
    };

    std::string fieldPlace(const std::string& cls, const std::string& field) const {
        return cls + "." + field;
    }

    // An object as written, over the template it uses: a key of its own wins.
    struct ObjectView {
        const Json* own = nullptr;
        const Json* base = nullptr;
        bool contains(const char* key) const {
            return own->contains(key) || (base && base->contains(key));
        }
        const Json& operator[](const char* key) const {
            return own->contains(key) ? (*own)[key] : (*base)[key];
        }
    };

    bool viewOf(const Json& item, ObjectView& view, const std::string& place) {
        view.own = &item;
        if (!item.contains("use")) {
            if (item.contains("fields"))
                faults_.add(place, "\"fields\" patches only a template's copy");
            return true;
        }
        const Json& use = item["use"];
        if (!use.is_string() || !templates_->contains(use.get<std::string>())) {
            faults_.add(place, "no template named " + use.dump());
            return false;
        }
        view.base = &(*templates_)[use.get<std::string>()];
        if (!view.base->is_object() || view.base->contains("use")) {
            faults_.add(place,
                        "template " + use.dump() + " must be an object that uses no template");
            return false;
        }
        return true;
    }

    // `"fields": {"Class.field": value}` of a template's copy, set after the copy's own values.
    void patchFields(const Json& item, GameObject& object, const std::string& place) {
        if (!item.contains("fields")) return;
        if (!item["fields"].is_object()) {
            faults_.add(place, "\"fields\" must map \"Class.field\" to values");
            return;
        }
        for (const auto& [key, value] : item["fields"].items()) {
            auto dot = key.find('.');
            std::string cls = key.substr(0, dot);
            std::string field = dot == std::string::npos ? "" : key.substr(dot + 1);
            Component* component = object.componentByClass(cls);
            const FieldInfo* info = component ? component->classInfo().field(field) : nullptr;
            if (!component) {
                faults_.add(place, key + ": the template has no component " + cls + " to patch");
            } else if (!info) {
                faults_.add(place, key + ": no such field");
            } else {
                pending_.push_back({component->shared_from_this(), info, &value, place});
            }
        }
    }

    bool readVec(const Json& v, size_t n, float* out, const std::string& place, const char* key) {
        if (!v.is_array() || v.size() != n ||
            !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
            faults_.add(place, std::string(key) + ": must be an array of " + std::to_string(n) +
                                   " numbers");
            return false;
        }
        for (size_t i = 0; i < n; ++i)
            out[i] = v[i].get<float>();
        return true;
    }

    std::shared_ptr<GameObject> buildObject(const Json& raw, GameObject* parent,
                                            const std::string& parentPlace) {
        std::string guess = raw.is_object() && raw.contains("name") && raw["name"].is_string()
                                ? raw["name"].get<std::string>()
                                : "(unnamed)";
        std::string place = parentPlace.empty() ? guess : parentPlace + "/" + guess;
        if (!raw.is_object()) {
            faults_.add(parentPlace, "an object must be a JSON object");
            return nullptr;
        }
        ObjectView item;
        if (!viewOf(raw, item, place)) return nullptr;
        for (const Json* layer : {item.own, item.base})
            if (layer)
                for (const auto& [key, value] : layer->items())
                    if (!kObjectKeys.count(key)) faults_.add(place, "unknown key \"" + key + "\"");
        if (!item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty() ||
            item["name"].get<std::string>().find('/') != std::string::npos) {
            faults_.add(place, "every object needs a \"name\" without '/'");
            return nullptr;
        }
        auto object = std::make_shared<GameObject>(item["name"].get<std::string>());
        if (parent) parent->addChild(object);
        readHeader(item, *object, place);
        if (item.contains("components")) {
            if (!item["components"].is_array())
                faults_.add(place, "\"components\" must be an array");
            else
                for (const auto& comp : item["components"])
                    buildComponent(comp, *object, place);
        }
        patchFields(raw, *object, place);
        if (item.contains("children")) {
            if (!item["children"].is_array())
                faults_.add(place, "\"children\" must be an array");
            else
                for (const auto& child : item["children"])
                    buildObject(child, object.get(), place);
        }
        return object;
    }

    void readHeader(const ObjectView& item, GameObject& object, const std::string& place) {
        if (item.contains("tag")) {
            if (item["tag"].is_string())
                object.tag = item["tag"].get<std::string>();
            else
                faults_.add(place, "tag: must be a string");
        }
        if (item.contains("layer")) {
            if (item["layer"].is_number_integer() && item["layer"].get<int64_t>() >= 0 &&
                item["layer"].get<int64_t>() < 32)
                object.layer = item["layer"].get<int>();
            else
                faults_.add(place, "layer: must be a whole number from 0 to 31");
        }
        if (item.contains("shown")) {
            if (item["shown"].is_boolean())
                object.SetActive(item["shown"].get<bool>());
            else
                faults_.add(place, "shown: must be true or false");
        }
        float v[4];
        if (item.contains("position") && readVec(item["position"], 3, v, place, "position"))
            object.localPosition = {v[0], v[1], v[2]};
        if (item.contains("rotation") && readVec(item["rotation"], 3, v, place, "rotation"))
            object.localRotation = Quat::euler(v[0], v[1], v[2]);
        if (item.contains("quat") && readVec(item["quat"], 4, v, place, "quat"))
            object.localRotation = Quat{v[0], v[1], v[2], v[3]}.normalized();
        if (item.contains("scale") && readVec(item["scale"], 3, v, place, "scale"))
            object.localScale = {v[0], v[1], v[2]};
    }

    void buildComponent(const Json& comp, GameObject& object, const std::string& place) {
        if (!comp.is_object() || !comp.contains("class") || !comp["class"].is_string()) {
            faults_.add(place, "a component must be an object with a \"class\"");
            return;
        }
        std::string cls = comp["class"].get<std::string>();
        const ClassInfo* info = registry_.find(cls);
        if (!info) {
            faults_.add(place, "unknown class \"" + cls + "\"");
            return;
        }
        auto component = info->create();
        object.attach(component);
        for (const auto& [key, value] : comp.items()) {
            if (key == "class") continue;
            const FieldInfo* field = info->field(key);
            if (!field) {
                faults_.add(place, fieldPlace(cls, key) + ": no such field");
                continue;
            }
            pending_.push_back({component, field, &value, place});
        }
    }

    // Finds the object a path names; reports a dangling or ambiguous path.
    std::shared_ptr<GameObject> resolve(const std::string& path, const std::string& place,
                                        const std::string& field) {
        std::vector<std::string> names;
        std::stringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');)
            names.push_back(name);
        if (names.empty()) {
            faults_.add(place, field + ": empty path (use null for no reference)");
            return nullptr;
        }
        const std::vector<std::shared_ptr<GameObject>>* level = &roots_;
        std::shared_ptr<GameObject> found;
        for (const auto& name : names) {
            std::shared_ptr<GameObject> match;
            int count = 0;
            for (const auto& o : *level)
                if (o->name == name) {
                    match = o;
                    ++count;
                }
            if (count == 0) {
                faults_.add(place, field + ": no object at path \"" + path + "\"");
                return nullptr;
            }
            if (count > 1) {
                faults_.add(place, field + ": path \"" + path + "\" is ambiguous (" +
                                       std::to_string(count) + " objects named \"" + name + "\")");
                return nullptr;
            }
            found = match;
            level = &match->children();
        }
        return found;
    }

    bool toValue(const FieldInfo& f, const Json& j, Value& out, const std::string& place,
                 const std::string& where) {
        auto wrong = [&](const std::string& expected) {
            faults_.add(place, where + ": expected " + expected + ", got " + j.dump());
            return false;
        };
        switch (f.kind) {
            case FieldKind::Int:
                if (!j.is_number_integer()) return wrong("a whole number");
                if (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX ||
                    (j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX))
                    return wrong("a 32-bit whole number");
                out = static_cast<int32_t>(j.get<int64_t>());
                return true;
            case FieldKind::Float:
                if (!j.is_number()) return wrong("a number");
                out = j.get<float>();
                return true;
            case FieldKind::Double:
                if (!j.is_number()) return wrong("a number");
                out = j.get<double>();
                return true;
            case FieldKind::Bool:
                if (!j.is_boolean()) return wrong("true or false");
                out = j.get<bool>();
                return true;
            case FieldKind::String:
                if (!j.is_string()) return wrong("a string");
                out = j.get<std::string>();
                return true;
            case FieldKind::Colour: {
                Colour c;
                if (!j.is_string() || !Colour::parse(j.get<std::string>(), c))
                    return wrong("a colour \"#rrggbb\"");
                out = j.get<std::string>();
                return true;
            }
            case FieldKind::Enum: {
                if (!j.is_string()) return wrong("one of its names");
                auto it = std::find(f.enumNames.begin(), f.enumNames.end(), j.get<std::string>());
                if (it == f.enumNames.end()) {
                    std::string names;
                    for (const auto& n : f.enumNames)
                        names += (names.empty() ? "" : ", ") + n;
                    return wrong("one of " + names);
                }
                out = static_cast<int32_t>(it - f.enumNames.begin());
                return true;
            }
            case FieldKind::Object:
            case FieldKind::Component: {
                if (j.is_null()) {
                    out = std::monostate{};
                    return true;
                }
                if (!j.is_string()) return wrong("a path or null");
                auto target = resolve(j.get<std::string>(), place, where);
                if (!target) return false;
                if (f.kind == FieldKind::Object) {
                    out = target;
                    return true;
                }
                Component* c = target->componentByClass(f.refClass);
                if (!c) {
                    faults_.add(place, where + ": object \"" + j.get<std::string>() + "\" has no " +
                                           f.refClass);
                    return false;
                }
                out = c->shared_from_this();
                return true;
            }
            default:
                return wrong("a value this field can take");
        }
    }

    void assignBindings(Pending& p, const std::string& where) {
        auto* button = dynamic_cast<Button*>(p.component.get());
        if (!button || !p.value().is_array()) {
            faults_.add(p.place, where + ": expected an array of \"Class.Method\" bindings");
            return;
        }
        button->onClick.clear();
        for (const auto& entry : p.value()) {
            ButtonBinding b;
            Json call = entry.is_object() ? entry.value("call", Json()) : entry;
            if (!call.is_string() || call.get<std::string>().find('.') == std::string::npos) {
                faults_.add(p.place,
                            where + ": binding " + entry.dump() + " is not \"Class.Method\"");
                continue;
            }
            std::string text = call.get<std::string>();
            b.className = text.substr(0, text.find('.'));
            b.method = text.substr(text.find('.') + 1);
            const ClassInfo* info = registry_.find(b.className);
            const MethodInfo* method = info ? info->method(b.method) : nullptr;
            if (!method) {
                faults_.add(p.place, where + ": " +
                                         (info ? "no method " + text
                                               : "unknown class \"" + b.className + "\""));
                continue;
            }
            if (entry.is_object()) {
                for (const auto& [key, v] : entry.items())
                    if (key != "call" && key != "arg" && key != "target")
                        faults_.add(p.place, where + ": unknown binding key \"" + key + "\"");
                if (entry.contains("arg")) {
                    const Json& arg = entry["arg"];
                    if (arg.is_number_integer() && arg.get<int64_t>() >= INT32_MIN &&
                        arg.get<int64_t>() <= INT32_MAX) {
                        b.arg.kind = ArgKind::Int;
                        b.arg.i = static_cast<int32_t>(arg.get<int64_t>());
                    } else if (arg.is_string()) {
                        b.arg.kind = ArgKind::String;
                        b.arg.s = arg.get<std::string>();
                    } else {
                        faults_.add(p.place,
                                    where + ": " + text +
                                        ": the argument must be a whole number or a string");
                        continue;
                    }
                }
                if (entry.contains("target")) {
                    if (!entry["target"].is_string()) {
                        faults_.add(p.place, where + ": target must be a path");
                        continue;
                    }
                    auto target = resolve(entry["target"].get<std::string>(), p.place, where);
                    if (!target) continue;
                    if (!target->componentByClass(b.className)) {
                        faults_.add(p.place, where + ": target \"" +
                                                 entry["target"].get<std::string>() + "\" has no " +
                                                 b.className);
                        continue;
                    }
                    b.target = target;
                    b.target.setName(entry["target"].get<std::string>());
                }
            }
            if (method->arg != b.arg.kind) {
                static const char* kinds[] = {"no argument", "a whole-number argument",
                                              "a string argument"};
                faults_.add(p.place,
                            where + ": " + text + " takes " + kinds[static_cast<int>(method->arg)]);
                continue;
            }
            button->onClick.push_back(std::move(b));
        }
    }

    void assign(Pending& p) {
        const FieldInfo& f = *p.field;
        std::string where = fieldPlace(p.component->classInfo().name(), f.name);
        if (f.kind == FieldKind::Bindings) return assignBindings(p, where);
        if (f.isArray) {
            if (!p.value().is_array()) {
                faults_.add(p.place, where + ": expected an array, got " + p.value().dump());
                return;
            }
            if (f.resize) f.resize(p.component.get(), p.value().size());
            size_t capacity = f.size(p.component.get());
            if (p.value().size() > capacity) {
                faults_.add(p.place, where + ": " + std::to_string(p.value().size()) +
                                         " entries given, room for " + std::to_string(capacity));
                return;
            }
            for (size_t i = 0; i < p.value().size(); ++i) {
                Value v;
                if (toValue(f, p.value()[i], v, p.place, where + "[" + std::to_string(i) + "]"))
                    f.set(p.component.get(), i, v);
            }
            if (f.nameRefs) f.nameRefs(p.component.get());
            return;
        }
        Value v;
        if (toValue(f, p.value(), v, p.place, where)) f.set(p.component.get(), 0, v);
    }

    const ComponentRegistry& registry_;
    Faults& faults_;
    const Json* templates_ = &kNoTemplates;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Pending> pending_;
};

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path scenesFolder, const ComponentRegistry& registry)
    : folder_(std::move(scenesFolder)), registry_(registry) {}

namespace {

std::vector<std::shared_ptr<GameObject>> buildScene(const std::filesystem::path& folder,
                                                    const ComponentRegistry& registry,
                                                    const std::string& scene, Faults& faults) {
    std::filesystem::path file = folder / (scene + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        faults.add("", "no such scene (looked for " + file.string() + ")");
        return {};
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    Json doc;
    if (!parseFile(buffer.str(), doc, faults)) return {};
    SceneBuild build(registry, faults);
    return build.run(doc, scene);
}

}  // namespace

void SceneLoader::build(Engine& engine, const std::string& scene) const {
    Faults faults((folder_ / (scene + ".json")).string());
    bool safeName = !scene.empty() && scene.find('/') == std::string::npos &&
                    scene.find("..") == std::string::npos;
    if (!safeName) throw SceneError("scene \"" + scene + "\": not a scene name");
    auto roots = buildScene(folder_, registry_, scene, faults);
    if (faults.any()) throw SceneError(joinLines(faults.messages()));
    for (auto& root : roots)
        engine.addRoot(root);
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SceneLoader::validateAll() const {
    std::vector<std::string> messages;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec))
        return {folder_.string() + ": not a folder of scene files"};
    for (const auto& scene : sceneNames()) {
        Faults faults((folder_ / (scene + ".json")).string());
        buildScene(folder_, registry_, scene, faults);
        messages.insert(messages.end(), faults.messages().begin(), faults.messages().end());
    }
    return messages;
}

}  // namespace engine
