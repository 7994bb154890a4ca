/*
 * Turns the JSON scene files of one folder into trees of GameObjects, or into a list of faults
 * when a file does not fit. A file's text is read first; if a plan kept from the same text or a
 * prebuilt scene matches, the objects come from that, otherwise the text is parsed and SceneBuild
 * walks it. That walk has two phases: every object and component is made first, then field values
 * are assigned, because a value may be a path to an object written later in the file. While
 * building, each action is also written into a ScenePlan by index, so replay can repeat it without
 * the JSON. A single fault discards the whole scene, and the engine receives roots only after a
 * build without faults.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneAssembly.h"
#include "engine/SceneDocument.h"
#include "engine/ScenePlan.h"
#include "engine/TextFile.h"

namespace engine {

namespace {

using Json = SceneDocument::Json;

// Keys allowed in an object and in a template alike. buildObject checks both against this set, so
// a new key has to be added here as well as read there.
const std::set<std::string> kObjectKeys = {"name",       "tag",      "layer", "shown",
                                           "position",   "rotation", "quat",  "scale",
                                           "components", "children", "use",   "fields"};

// A scene far beyond any the game has, still quick to refuse: the largest file read, the
// most objects built (template copies included) and the deepest objects nest.
constexpr size_t kLargestSceneFile = 32 * 1024 * 1024;
// roomFor counts against this before an object is looked at in detail. Seven templates that each
// hold ten children using the next one ask for ten million objects from a few lines of text, so
// the file's size alone is no bound.
constexpr size_t kMostObjects = 1000000;
// Roots are depth 0, so depths 0 to 63 are allowed. The limit on JSON nesting does not cover this,
// since each template copy starts again from a shallow place in the file while the objects it
// makes go deeper.
constexpr int kDeepestObjects = 64;

// Collects every fault of one file, each with its place and the value it is about; the
// values' lines are looked up once, when the messages are written.
class Faults {
public:
    // messages() gives at most this many faults plus one line with the count of the rest, so never
    // more than 21 strings per file.
    static constexpr size_t kFaultsTold = 20;

    explicit Faults(std::string file) : file_(std::move(file)) {}
    // `at` is kept as a bare address and looked up only in messages(), so it must point into the
    // document passed there, and that document must still be alive. Null means the fault has no
    // value to find a line for.
    void add(const Json* at, const std::string& place, const std::string& what) {
        entries_.push_back({at, place, what});
    }
    // The place of a reading fault already holds its line, so no value goes with it and messages()
    // adds no second line number.
    void addRead(const SceneDocument::Fault& fault) {
        entries_.push_back({nullptr, fault.where, fault.what});
    }
    bool any() const { return !entries_.empty(); }
    // Every line number is found in one walk of the document, and only for the entries that will
    // be shown. With 25 faults this looks up the first 20, writes them, and ends with "5 more
    // faults, not shown". Pass null when nothing was parsed; the messages then carry no lines.
    std::vector<std::string> messages(const SceneDocument* document) const {
        std::vector<const Json*> values;
        for (size_t i = 0; i < entries_.size() && i < kFaultsTold; ++i)
            if (entries_[i].at) values.push_back(entries_[i].at);
        auto lines =
            document ? document->linesOf(values) : std::unordered_map<const Json*, uint32_t>{};
        std::vector<std::string> out;
        for (const auto& e : entries_) {
            // A file of a hundred thousand faults is one fault many times: the first few
            // say what, the count says how many.
            if (out.size() == kFaultsTold) break;
            std::string message = file_ + ": " + (e.place.empty() ? "" : e.place + ": ") + e.what;
            // linesOf gives 0 for a value outside the tree, and entries without a value skip the
            // lookup; in both cases the message stands without a line.
            auto line = e.at ? lines.find(e.at) : lines.end();
            if (line != lines.end() && line->second > 0)
                message += " (line " + std::to_string(line->second) + ")";
            out.push_back(std::move(message));
        }
        if (entries_.size() > kFaultsTold)
            out.push_back(file_ + ": " + std::to_string(entries_.size() - kFaultsTold) +
                          " more faults, not shown");
        return out;
    }

private:
    struct Entry {
        const Json* at;
        std::string place, what;
    };
    std::string file_;
    // In the order the faults were found, which decides the ones that are shown.
    std::vector<Entry> entries_;
};

// The number a float field can hold: a JSON number may be far larger.
bool fitsFloat(const Json& v) {
    // The type is tested first because get<double>() throws on anything but a number or boolean.
    // The range is compared as a double: 1e39 fits there but is above the largest float, about
    // 3.4e38, so it is refused before any narrowing cast.
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

}  // namespace

namespace {

// Builds one scene's objects from its JSON without touching the engine, and writes down
// in `plan` what it did.
class SceneBuild {
public:
    // All three are held by reference and must outlive the build. `plan` should start empty, since
    // the indexes stored in it are counted from its current contents.
    SceneBuild(const ComponentRegistry& registry, Faults& faults, ScenePlan& plan)
        : registry_(registry), faults_(faults), plan_(plan) {}

    // Most faults are only recorded and the walk goes on, so one run reports as much as it can.
    // The caller must therefore look at the faults, not at the returned roots, to know whether the
    // scene is good.
    std::vector<std::shared_ptr<GameObject>> run(const Json& doc, const std::string& scene) {
        if (!doc.is_object()) {
            fault(doc, "", "the file must hold one JSON object");
            return {};
        }
        for (const auto& [key, value] : doc.items())
            if (key != "scene" && key != "objects" && key != "templates")
                fault(value, "",
                      "unknown key " + SceneDocument::brief(key) +
                          " (expected scene, templates, objects)");
        // contains() has to come before each doc["scene"], because indexing a const JSON object
        // with an absent key is undefined. Where the key is missing, the fault points at the whole
        // document instead.
        if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"] != scene)
            fault(doc.contains("scene") ? doc["scene"] : doc, "",
                  "\"scene\" must be \"" + scene + "\", the file's name");
        if (doc.contains("templates")) {
            if (doc["templates"].is_object())
                for (const auto& [name, value] : doc["templates"].items())
                    templates_.emplace(name, &value);
            else
                fault(doc["templates"], "templates", "must be an object of named templates");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            fault(doc.contains("objects") ? doc["objects"] : doc, "objects",
                  "must be an array of objects");
            return {};
        }
        std::vector<std::shared_ptr<GameObject>> roots;
        // A null root was refused with its fault already recorded, so it is just left out.
        for (const auto& item : doc["objects"])
            if (auto root = buildObject(item, nullptr, "")) roots.push_back(root);
        // resolve starts every path at roots_, and namesOf remembers lists by address, so this
        // member must be complete before the first assign and must not change after it.
        roots_ = roots;
        // Order matters here: a later entry for the same field overwrites an earlier one, which is
        // how a template copy's patches win over the values in its components.
        for (auto& pending : pending_)
            assign(pending);
        return roots;
    }

private:
    // A field value waiting until all objects exist. Assigning it at once would make a reference
    // work or fail depending on whether its target stands earlier or later in the file.
    struct Pending {
        std::shared_ptr<Component> component;
        const FieldInfo* field;
        const Json* json;   // lives in the parsed file for the whole build
        std::string place;  // object path
        const Json& value() const { return *json; }
    };

    // `at` must be a value inside the parsed document. A local copy, such as `call` in
    // assignBindings, would have an address that linesOf cannot find.
    void fault(const Json& at, const std::string& place, const std::string& what) {
        faults_.add(&at, place, what);
    }

    std::string fieldPlace(const std::string& cls, const std::string& field) const {
        return SceneDocument::shortened(cls) + "." + SceneDocument::shortened(field);
    }

    // An object as written, over the template it uses: a key of its own wins.
    struct ObjectView {
        // Keys are replaced whole, not merged. If the template has two components and the object
        // writes its own "components" with one, the copy has just that one; "fields" is the way to
        // change single values.
        const Json* own = nullptr;
        const Json* base = nullptr;
        std::string templateName;
        bool contains(const char* key) const {
            return own->contains(key) || (base && base->contains(key));
        }
        // Call this only after contains() said yes: with the key in neither layer it would index a
        // missing key or follow a null base.
        const Json& operator[](const char* key) const {
            return own->contains(key) ? (*own)[key] : (*base)[key];
        }
    };

    // Fills `view` and returns false, with a fault, when the template cannot be used. An object
    // without "use" keeps a null base; a stray "fields" there is a fault but does not stop the
    // object from being read.
    bool viewOf(const Json& item, ObjectView& view, const std::string& place) {
        view.own = &item;
        if (!item.contains("use")) {
            if (item.contains("fields"))
                fault(item["fields"], place, "\"fields\" patches only a template's copy");
            return true;
        }
        const Json& use = item["use"];
        // A "use" that is not a string takes the same way as an unknown name, so both end in one
        // message.
        auto found = use.is_string() ? templates_.find(use.get<std::string>()) : templates_.end();
        if (found == templates_.end()) {
            fault(use, place, "no template named " + SceneDocument::brief(use));
            return false;
        }
        view.base = found->second;
        view.templateName = found->first;
        // Only the template's top level is barred from using another, which keeps a view at two
        // layers. Its children may use templates, and that is why usesItself is needed.
        if (!view.base->is_object() || view.base->contains("use")) {
            fault(use, place,
                  "template " + SceneDocument::brief(use) +
                      " must be an object that uses no template");
            return false;
        }
        return true;
    }

    // A copy of a template whose objects use it again, directly or through others, would
    // never end: the chain is told by the templates' names.
    bool usesItself(const ObjectView& item, const std::string& place) {
        if (!item.base) return false;
        // templateChain_ holds the templates whose copies are still open above this object, so
        // finding the name there means a loop, while two siblings using one template do not
        // collide.
        auto again = std::find(templateChain_.begin(), templateChain_.end(), item.templateName);
        if (again == templateChain_.end()) return false;
        // The chain is told from the first use of the repeated name onwards. With X, A and B open
        // and a child of B using A, the message reads "A -> B -> A" and leaves out X.
        std::string chain;
        for (auto it = again; it != templateChain_.end(); ++it)
            chain += SceneDocument::shortened(*it) + " -> ";
        chain += SceneDocument::shortened(item.templateName);
        fault((*item.own)["use"], place,
              "template \"" + SceneDocument::shortened(item.templateName) +
                  "\" uses itself: " + chain);
        return true;
    }

    // `"fields": {"Class.field": value}` of a template's copy, set after the copy's own values.
    void patchFields(const Json& item, GameObject& object, const std::string& place) {
        // Takes the object as written, not its view, and must run after the components are built,
        // since it looks them up on the object. It reaches only components of this very object,
        // not those of its children.
        if (!item.contains("fields")) return;
        if (!item["fields"].is_object()) {
            fault(item["fields"], place, "\"fields\" must map \"Class.field\" to values");
            return;
        }
        for (const auto& [key, value] : item["fields"].items()) {
            // The split is at the first dot: "Door.speed" gives class "Door" and field "speed". A
            // key without a dot is taken whole as the class, with an empty field name.
            auto dot = key.find('.');
            std::string cls = key.substr(0, dot);
            std::string field = dot == std::string::npos ? "" : key.substr(dot + 1);
            Component* component = object.componentByClass(cls);
            const FieldInfo* info = component ? component->classInfo().field(field) : nullptr;
            if (!component) {
                fault(value, place,
                      SceneDocument::shortened(key) + ": the template has no component " +
                          SceneDocument::shortened(cls) + " to patch");
            } else if (!info) {
                fault(value, place, SceneDocument::shortened(key) + ": no such field");
            } else {
                // Queued behind the component's own fields, which buildComponent has already
                // pushed, so assign runs this one later and its value stays.
                pending_.push_back({component->shared_from_this(), info, &value, place});
            }
        }
    }

    // Writes `out`, which needs room for `n` floats, only when all entries pass; on false it is
    // untouched and the caller keeps its old value. For n = 3, [1, 2] is told to be "an array of 3
    // numbers", while [1, 1e39, 0] has the right length and gets the added words about what a
    // float can hold.
    bool readVec(const Json& v, size_t n, float* out, const std::string& place, const char* key) {
        if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), fitsFloat)) {
            fault(v, place,
                  std::string(key) + ": must be an array of " + std::to_string(n) + " numbers" +
                      (v.is_array() && v.size() == n ? " a float can hold" : ""));
            return false;
        }
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<float>(v[i].get<double>());
        return true;
    }

    // Whether one more object may be built here; a fault where it may not.
    bool roomFor(const Json& raw, const std::string& place, int depth) {
        if (depth >= kDeepestObjects) {
            fault(raw, place,
                  "objects nest deeper than " + std::to_string(kDeepestObjects) + " levels");
            return false;
        }
        if (built_ >= kMostObjects) {
            // The fault is told once. Past the limit every remaining sibling is refused too, and
            // each would otherwise add the same message.
            if (!tooMany_)
                fault(raw, place,
                      "more than " + std::to_string(kMostObjects) +
                          " objects, template copies included");
            tooMany_ = true;
            return false;
        }
        // Counted on admission, so an object refused later, for a bad name for example, still uses
        // up room and the total work stays bounded.
        ++built_;
        return true;
    }

    // Builds one object and everything below it, depth first. Null means it was refused and the
    // reason recorded; a refused child does not undo its parent. Field values are only queued here
    // and are not set when this returns.
    std::shared_ptr<GameObject> buildObject(const Json& raw, GameObject* parent,
                                            const std::string& parentPlace, int depth = 0) {
        // The place is needed for faults before the name is checked or the template found, so it
        // uses only the object's own name. A copy that takes its name from the template shows as
        // "(unnamed)".
        std::string guess = raw.is_object() && raw.contains("name") && raw["name"].is_string()
                                ? SceneDocument::shortened(raw["name"].get<std::string>())
                                : "(unnamed)";
        std::string place = parentPlace.empty() ? guess : parentPlace + "/" + guess;
        if (!raw.is_object()) {
            fault(raw, parentPlace, "an object must be a JSON object");
            return nullptr;
        }
        // Comes before the template is looked up, so each level of a template loop or a wide fan
        // of copies is counted before it can go on.
        if (!roomFor(raw, place, depth)) return nullptr;
        ObjectView item;
        if (!viewOf(raw, item, place) || usesItself(item, place)) return nullptr;
        // Each layer is checked by itself, since the view would hide a template key that the
        // object overrides. The base is null when no template is used.
        for (const Json* layer : {item.own, item.base})
            if (layer)
                for (const auto& [key, value] : layer->items())
                    if (!kObjectKeys.count(key))
                        fault(value, place, "unknown key " + SceneDocument::brief(key));
        // The name may come from the template. '/' is refused because resolve splits paths there,
        // and an object with such a name could never be reached.
        if (!item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty() ||
            item["name"].get<std::string>().find('/') != std::string::npos) {
            fault(item.contains("name") ? item["name"] : raw, place,
                  "every object needs a \"name\" without '/'");
            return nullptr;
        }
        auto object = std::make_shared<GameObject>(item["name"].get<std::string>());
        if (parent) parent->addChild(object);
        readHeader(item, *object, place);
        // Must stand after readHeader, because it copies the finished header, and before the
        // components and children, because both look up this object's index in the plan.
        planObject(*object, parent);
        // Open until the children are done, so usesItself sees this template from anywhere below.
        // Between here and the pop nothing returns early; a new return in between would leave a
        // stale name and report loops that are not there.
        if (item.base) templateChain_.push_back(item.templateName);
        if (item.contains("components")) {
            if (!item["components"].is_array())
                fault(item["components"], place, "\"components\" must be an array");
            else
                for (const auto& comp : item["components"])
                    buildComponent(comp, *object, place);
        }
        // After the components, so that they can be found, and before the children, whose own
        // fields are queued separately.
        patchFields(raw, *object, place);
        if (item.contains("children")) {
            if (!item["children"].is_array())
                fault(item["children"], place, "\"children\" must be an array");
            else
                for (const auto& child : item["children"])
                    buildObject(child, object.get(), place, depth + 1);
        }
        if (item.base) templateChain_.pop_back();
        return object;
    }

    // Parents are planned before their children, so a parent's index is always smaller than its
    // child's and the lookup cannot miss. A root gets -1.
    void planObject(const GameObject& object, const GameObject* parent) {
        ScenePlan::Object planned;
        planned.name = object.name;
        planned.tag = object.tag;
        planned.parent = parent ? objectIndex_.at(parent) : -1;
        planned.layer = object.layer;
        planned.shown = object.activeSelf();
        planned.position = object.localPosition;
        planned.rotation = object.localRotation;
        planned.scale = object.localScale;
        // The size before the push is the index the new entry will have: the first object gets 0.
        objectIndex_[&object] = static_cast<int32_t>(plan_.objects.size());
        plan_.objects.push_back(std::move(planned));
    }

    // A key that is absent or faulty leaves the GameObject's default in place, and the remaining
    // keys are still read so that their faults show too.
    void readHeader(const ObjectView& item, GameObject& object, const std::string& place) {
        if (item.contains("tag")) {
            if (item["tag"].is_string())
                object.tag = item["tag"].get<std::string>();
            else
                fault(item["tag"], place, "tag: must be a string");
        }
        if (item.contains("layer")) {
            // Layers are 0 to 31. An unsigned number too large for int64_t turns negative in the
            // conversion and fails the first comparison, so it cannot slip through.
            if (item["layer"].is_number_integer() && item["layer"].get<int64_t>() >= 0 &&
                item["layer"].get<int64_t>() < 32)
                object.layer = item["layer"].get<int>();
            else
                fault(item["layer"], place, "layer: must be a whole number from 0 to 31");
        }
        if (item.contains("shown")) {
            if (item["shown"].is_boolean())
                object.SetActive(item["shown"].get<bool>());
            else
                fault(item["shown"], place, "shown: must be true or false");
        }
        float v[4];
        if (item.contains("position") && readVec(item["position"], 3, v, place, "position"))
            object.localPosition = {v[0], v[1], v[2]};
        if (item.contains("rotation") && readVec(item["rotation"], 3, v, place, "rotation"))
            object.localRotation = Quat::euler(v[0], v[1], v[2]);
        // Read after "rotation", so where both are present the quaternion stays. That also holds
        // when one of them comes from the template, as the view does not tell the layers apart. It
        // is normalized because a file may hold any length.
        if (item.contains("quat") && readVec(item["quat"], 4, v, place, "quat"))
            object.localRotation = Quat{v[0], v[1], v[2], v[3]}.normalized();
        if (item.contains("scale") && readVec(item["scale"], 3, v, place, "scale"))
            object.localScale = {v[0], v[1], v[2]};
    }

    // Creates and attaches the component, then queues its fields. With an unknown class nothing
    // can be said about its fields, so the whole entry is skipped after one fault.
    void buildComponent(const Json& comp, GameObject& object, const std::string& place) {
        if (!comp.is_object() || !comp.contains("class") || !comp["class"].is_string()) {
            fault(comp, place, "a component must be an object with a \"class\"");
            return;
        }
        std::string cls = comp["class"].get<std::string>();
        const ClassInfo* info = registry_.find(cls);
        if (!info) {
            fault(comp["class"], place, "unknown class " + SceneDocument::brief(cls));
            return;
        }
        auto component = info->create();
        object.attach(component);
        plan_.objects[objectIndex_.at(&object)].components.push_back(info);
        // Components are numbered across the whole scene in the order they are made. As objects
        // are planned parent first and take their components before their children, walking the
        // plan's objects and their component lists gives the same numbers: a root with two and a
        // child with one get 0, 1 and 2.
        componentIndex_[component.get()] = static_cast<uint32_t>(plan_.components++);
        for (const auto& [key, value] : comp.items()) {
            if (key == "class") continue;
            const FieldInfo* field = info->field(key);
            if (!field) {
                fault(value, place, fieldPlace(cls, key) + ": no such field");
                continue;
            }
            pending_.push_back({component, field, &value, place});
        }
    }

    // Finds the object a path names; reports a dangling or ambiguous path.
    std::shared_ptr<GameObject> resolve(const Json& at, const std::string& path,
                                        const std::string& place, const std::string& field) {
        std::vector<std::string> names;
        // "Room/Door" gives two names. getline yields nothing for an empty path and no extra part
        // for a trailing slash, so "Room/" means "Room". A leading slash gives an empty first
        // name, which no object can have, and ends as "no object at path".
        std::stringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');)
            names.push_back(name);
        if (names.empty()) {
            fault(at, place, field + ": empty path (use null for no reference)");
            return nullptr;
        }
        // Each name is looked for only among the children of the one before, starting with the
        // roots. This is valid only after every object is built, because the name indexes are made
        // once and not renewed.
        const std::vector<std::shared_ptr<GameObject>>* level = &roots_;
        std::shared_ptr<GameObject> found;
        for (const auto& name : names) {
            const NamedObject* named = namesOf(*level).find(name);
            std::shared_ptr<GameObject> match = named ? named->object : nullptr;
            int count = named ? named->count : 0;
            if (count == 0) {
                fault(at, place, field + ": no object at path " + SceneDocument::brief(path));
                return nullptr;
            }
            // Every step has to be unique, not just the last. Two roots named "Enemy" make
            // "Enemy/Gun" ambiguous even if only one of them has a "Gun".
            if (count > 1) {
                fault(at, place,
                      field + ": path " + SceneDocument::brief(path) + " is ambiguous (" +
                          std::to_string(count) + " objects named " + SceneDocument::brief(name) +
                          ")");
                return nullptr;
            }
            found = match;
            level = &match->children();
        }
        return found;
    }

    // Converts one JSON value to the field's kind. On false a fault has been recorded and `out`
    // must not be used. It works for a single value or one array element; `where` carries the
    // "[2]" of an element into the message.
    bool toValue(const FieldInfo& f, const Json& j, Value& out, const std::string& place,
                 const std::string& where) {
        // Returns false so that a case can report and leave in one statement.
        auto wrong = [&](const std::string& expected) {
            fault(j, place, where + ": expected " + expected + ", got " + SceneDocument::brief(j));
            return false;
        };
        switch (f.kind) {
            case FieldKind::Int:
                if (!j.is_number_integer()) return wrong("a whole number");
                // The unsigned test is not redundant: 18446744073709551615 read as int64_t becomes
                // -1, which lies within the 32-bit range, and only the second comparison refuses
                // it.
                if (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX ||
                    (j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX))
                    return wrong("a 32-bit whole number");
                out = static_cast<int32_t>(j.get<int64_t>());
                return true;
            case FieldKind::Float:
                if (!j.is_number()) return wrong("a number");
                if (!fitsFloat(j)) return wrong("a number a float can hold");
                out = static_cast<float>(j.get<double>());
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
            // The parse is just a check and `c` is dropped; the field receives the text as
            // written.
            case FieldKind::Colour: {
                Colour c;
                if (!j.is_string() || !Colour::parse(j.get<std::string>(), c))
                    return wrong("a colour \"#rrggbb\"");
                out = j.get<std::string>();
                return true;
            }
            // Stored as the position in enumNames: with names Left, Centre, Right the text "Right"
            // becomes 2. The match is exact, case included, and the order of the names is part of
            // the meaning.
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
            // Both kinds are written as a path to an object; a component is then found on it by
            // the field's refClass. Null is a valid value meaning no reference and is passed on as
            // monostate, unlike an empty path, which resolve reports.
            case FieldKind::Object:
            case FieldKind::Component: {
                if (j.is_null()) {
                    out = std::monostate{};
                    return true;
                }
                if (!j.is_string()) return wrong("a path or null");
                auto target = resolve(j, j.get<std::string>(), place, where);
                if (!target) return false;
                if (f.kind == FieldKind::Object) {
                    out = target;
                    return true;
                }
                Component* c = target->componentByClass(f.refClass);
                if (!c) {
                    fault(j, place,
                          where + ": object " + SceneDocument::brief(j) + " has no " + f.refClass);
                    return false;
                }
                out = c->shared_from_this();
                return true;
            }
            // Bindings do not arrive here, since assign sends them to assignBindings first.
            default:
                return wrong("a value this field can take");
        }
    }

    // An entry is either the text "Class.Method" or an object with "call" and, if wanted, "arg"
    // and "target". A faulty entry is reported and skipped so the rest are still checked. Only a
    // Button can hold bindings.
    void assignBindings(Pending& p, const std::string& where) {
        auto* button = dynamic_cast<Button*>(p.component.get());
        if (!button || !p.value().is_array()) {
            fault(p.value(), p.place, where + ": expected an array of \"Class.Method\" bindings");
            return;
        }
        // Emptied first, so that a template copy's patch replaces the list instead of adding to
        // it.
        button->onClick.clear();
        // The reference points into plan_.steps and is used through the whole loop, so nothing in
        // the loop may plan another step: growth could move the steps.
        ScenePlan::Step& step = planStep(p, ScenePlan::StepKind::Bindings);
        for (const auto& entry : p.value()) {
            ButtonBinding b;
            // A missing "call" yields a null value, which fails the string test below and is
            // reported like any other bad binding. This is a copy, so faults name `entry` instead.
            Json call = entry.is_object() ? entry.value("call", Json()) : entry;
            if (!call.is_string() || call.get<std::string>().find('.') == std::string::npos) {
                fault(entry, p.place,
                      where + ": binding " + SceneDocument::brief(entry) +
                          " is not \"Class.Method\"");
                continue;
            }
            std::string text = call.get<std::string>();
            // Split at the first dot: "Door.Open" gives class "Door" and method "Open".
            b.className = text.substr(0, text.find('.'));
            b.method = text.substr(text.find('.') + 1);
            const ClassInfo* info = registry_.find(b.className);
            const MethodInfo* method = info ? info->method(b.method) : nullptr;
            if (!method) {
                fault(entry, p.place,
                      where + ": " +
                          (info ? "no method " + SceneDocument::shortened(text)
                                : "unknown class " + SceneDocument::brief(b.className)));
                continue;
            }
            if (entry.is_object()) {
                for (const auto& [key, v] : entry.items())
                    if (key != "call" && key != "arg" && key != "target")
                        fault(v, p.place,
                              where + ": unknown binding key " + SceneDocument::brief(key));
                if (entry.contains("arg")) {
                    const Json& arg = entry["arg"];
                    // The same guard as for Int fields: a huge unsigned number can wrap to a small
                    // signed one, so it is compared again as unsigned.
                    if (arg.is_number_integer() && arg.get<int64_t>() >= INT32_MIN &&
                        arg.get<int64_t>() <= INT32_MAX &&
                        !(arg.is_number_unsigned() && arg.get<uint64_t>() > INT32_MAX)) {
                        b.arg.kind = ArgKind::Int;
                        b.arg.i = static_cast<int32_t>(arg.get<int64_t>());
                    } else if (arg.is_string()) {
                        b.arg.kind = ArgKind::String;
                        b.arg.s = arg.get<std::string>();
                    } else {
                        fault(arg, p.place,
                              where + ": " + text +
                                  ": the argument must be a whole number or a string");
                        continue;
                    }
                }
                if (entry.contains("target")) {
                    const Json& target = entry["target"];
                    if (!target.is_string()) {
                        fault(target, p.place, where + ": target must be a path");
                        continue;
                    }
                    auto object = resolve(target, target.get<std::string>(), p.place, where);
                    if (!object) continue;
                    // Checked now, since the method belongs to this class and a target without
                    // such a component could not take the call.
                    if (!object->componentByClass(b.className)) {
                        fault(target, p.place,
                              where + ": target " + SceneDocument::brief(target) + " has no " +
                                  b.className);
                        continue;
                    }
                    b.target = object;
                    // The path as written stays with the target as its name, and the plan keeps
                    // that name too.
                    b.target.setName(target.get<std::string>());
                }
            }
            // Also catches an argument that is missing where the method takes one. The texts are
            // indexed by the value of ArgKind, so they must stay in the enum's order and a new
            // kind needs its own text.
            if (method->arg != b.arg.kind) {
                static const char* kinds[] = {"no argument", "a whole-number argument",
                                              "a string argument"};
                fault(entry, p.place,
                      where + ": " + text + " takes " + kinds[static_cast<int>(method->arg)]);
                continue;
            }
            // The plan outlives this scene, so it must not refer to an object of it. The target is
            // cleared in the planned copy and kept as an index into the plan's objects; -1 means
            // no target.
            ScenePlan::Binding planned{b, -1, b.target.name()};
            planned.binding.target = nullptr;
            if (auto object = b.target.lock()) planned.target = objectIndex_.at(object.get());
            step.bindings.push_back(std::move(planned));
            button->onClick.push_back(std::move(b));
        }
    }

    // Runs once per queued field, after all objects exist. Bindings branch off first because their
    // array holds calls, not values that toValue can convert.
    void assign(Pending& p) {
        const FieldInfo& f = *p.field;
        std::string where = fieldPlace(p.component->classInfo().name(), f.name);
        if (f.kind == FieldKind::Bindings) return assignBindings(p, where);
        if (f.isArray) {
            if (!p.value().is_array()) {
                fault(p.value(), p.place,
                      where + ": expected an array, got " + SceneDocument::brief(p.value()));
                return;
            }
            // The size has to be changed before it is asked for below, or a growing array would be
            // measured at its old size. The step is planned so that a replay resizes at the same
            // point. Arrays without `resize` have a fixed capacity; a shorter list leaves their
            // remaining entries as they were.
            if (f.resize) {
                f.resize(p.component.get(), p.value().size());
                planStep(p, ScenePlan::StepKind::Resize).index = p.value().size();
            }
            size_t capacity = f.size(p.component.get());
            if (p.value().size() > capacity) {
                fault(p.value(), p.place,
                      where + ": " + std::to_string(p.value().size()) +
                          " entries given, room for " + std::to_string(capacity));
                return;
            }
            // An entry that fails is skipped and the others are still converted, so every bad
            // element of an array is reported.
            for (size_t i = 0; i < p.value().size(); ++i) {
                Value v;
                if (toValue(f, p.value()[i], v, p.place, where + "[" + std::to_string(i) + "]"))
                    set(p, i, std::move(v));
            }
            // Comes after the last element is set, and its step follows theirs, so a replay keeps
            // that order.
            if (f.nameRefs) {
                f.nameRefs(p.component.get());
                planStep(p, ScenePlan::StepKind::NameRefs);
            }
            return;
        }
        Value v;
        if (toValue(f, p.value(), v, p.place, where)) set(p, 0, std::move(v));
    }

    // Steps are replayed in the order they are appended, so call this at the moment the action is
    // done. Fill in the returned step before planning another.
    ScenePlan::Step& planStep(const Pending& p, ScenePlan::StepKind kind) {
        ScenePlan::Step& step = plan_.steps.emplace_back();
        step.kind = kind;
        step.component = componentIndex_.at(p.component.get());
        step.field = p.field;
        return step;
    }

    // Sets the live field first and moves `v` into the plan last, since the move may empty it.
    void set(const Pending& p, size_t index, Value v) {
        p.field->set(p.component.get(), index, v);
        ScenePlan::Step& step = planStep(p, ScenePlan::StepKind::Set);
        step.index = index;
        // References are stored as object indexes, never as pointers, so the plan keeps no object
        // of this scene alive. For a component it is the index of the object it sits on. A null
        // reference is neither of the two and goes in as a plain value.
        if (auto* object = std::get_if<std::shared_ptr<GameObject>>(&v))
            step.target = objectIndex_.at(object->get());
        else if (auto* component = std::get_if<std::shared_ptr<Component>>(&v))
            step.target = objectIndex_.at(&(*component)->gameObject());
        else
            step.value = std::move(v);
    }

    // The objects of one list by name, made the first time a path goes through the list:
    // paths are resolved once every object is built, so a list no longer changes.
    struct NamedObject {
        // The last object seen with this name. It is only an answer when `count` is 1; otherwise
        // resolve reports the path as ambiguous.
        std::shared_ptr<GameObject> object;
        int count = 0;
    };
    class NameIndex {
    public:
        explicit NameIndex(const std::vector<std::shared_ptr<GameObject>>& objects) {
            for (const auto& o : objects) {
                NamedObject& named = byName_[o->name];
                named.object = o;
                ++named.count;
            }
        }
        const NamedObject* find(const std::string& name) const {
            auto it = byName_.find(name);
            return it == byName_.end() ? nullptr : &it->second;
        }

    private:
        std::unordered_map<std::string, NamedObject> byName_;
    };
    const NameIndex& namesOf(const std::vector<std::shared_ptr<GameObject>>& objects) {
        // The address of the list is the key, so the list must neither move nor change once it is
        // indexed. The returned reference stays good while other lists are added, because an
        // unordered_map does not move its elements.
        auto it = nameIndexes_.find(&objects);
        if (it == nameIndexes_.end()) it = nameIndexes_.emplace(&objects, NameIndex(objects)).first;
        return it->second;
    }

    const ComponentRegistry& registry_;
    Faults& faults_;
    ScenePlan& plan_;
    std::unordered_map<const std::vector<std::shared_ptr<GameObject>>*, NameIndex> nameIndexes_;
    // Position of each object in plan_.objects. Filled by planObject, and every later at() relies
    // on that having run.
    std::unordered_map<const GameObject*, int32_t> objectIndex_;
    // Scene-wide number of each component, in the order of creation.
    std::unordered_map<const Component*, uint32_t> componentIndex_;
    // Points into the parsed document, which must stay alive and unchanged during the build.
    std::unordered_map<std::string, const Json*> templates_;
    std::vector<std::string> templateChain_;  // of the copies being built, outermost first
    // Objects admitted by roomFor, including those refused afterwards.
    size_t built_ = 0;
    bool tooMany_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    // Filled while objects are built and worked through once, at the end of run.
    std::vector<Pending> pending_;
};

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

// Scene files' texts and what building each did, kept while its file reads the same.
class SceneLoader::ParsedFiles {
public:
    // The plan of a file whose text is byte for byte the one built before; null otherwise.
    std::shared_ptr<const ScenePlan> planOf(const std::string& file, const std::string& text) {
        // The whole text is compared, so a file that was saved again without changes still
        // matches. When it differs, the old entry is dropped at once. The plan is shared, so a
        // caller can go on using it after the lock is released, even if another thread replaces
        // the entry.
        std::lock_guard<std::mutex> lock(mutex_);
        auto kept = files_.find(file);
        if (kept == files_.end()) return nullptr;
        if (kept->second.text == text) return kept->second.plan;
        files_.erase(kept);
        return nullptr;
    }
    // Takes the place of an earlier entry. If two threads build the same file at once, the later
    // call stays.
    void keep(const std::string& file, std::string text, std::shared_ptr<const ScenePlan> plan) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[file] = Built{std::move(text), std::move(plan)};
    }
    void countParse() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++parses_;
    }
    size_t parses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return parses_;
    }
    // Gives the scenes directly in `folder`, under their file names without the extension, in the
    // order of their paths. Texts are copied and plans shared, so the result can be used without
    // the lock.
    std::vector<ScenePlanFile::Entry> entries(const std::filesystem::path& folder) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<ScenePlanFile::Entry> out;
        for (const auto& [file, built] : files_) {
            std::filesystem::path path(file);
            if (path.parent_path() == folder)
                out.push_back({path.stem().string(), built.text, built.plan});
        }
        return out;
    }

private:
    struct Built {
        std::string text;
        std::shared_ptr<const ScenePlan> plan;
    };
    // Guards both members below; mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::map<std::string, Built> files_;
    size_t parses_ = 0;
};

namespace {

// The scene a plan describes, made anew (a plan a build wrote always fits).
std::vector<std::shared_ptr<GameObject>> replay(const ScenePlan& plan) {
    // All objects are added before any step is applied, because a step may refer by index to any
    // of them. Objects and steps go in exactly the plan's order, on which the indexes depend.
    // Nothing is validated again.
    SceneAssembly assembly;
    assembly.reserve(plan.objects.size(), plan.components);
    for (const auto& planned : plan.objects)
        assembly.addObject(planned);
    for (const auto& step : plan.steps)
        assembly.apply(step);
    return assembly.takeRoots();
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path scenesFolder, const ComponentRegistry& registry)
    : folder_(std::move(scenesFolder)),
      registry_(registry),
      parsed_(std::make_unique<ParsedFiles>()) {}

// Defined here because the unique_ptr needs the complete ParsedFiles to delete it, and that type
// is known only in this source file.
SceneLoader::~SceneLoader() = default;

namespace {

// The file's text, or a fault naming why there is none.
std::optional<std::string> readSceneText(const std::filesystem::path& file, Faults& faults) {
    // With an error code exists() returns false instead of throwing, so a path that cannot be
    // checked is also reported as no such scene.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        faults.add(nullptr, "", "no such scene (looked for " + file.string() + ")");
        return std::nullopt;
    }
    std::string why;
    auto text = TextFile::read(file.string(), kLargestSceneFile, why);
    if (!text) faults.add(nullptr, "", "cannot be read: " + why);
    return text;
}

}  // namespace

// Reads, parses and builds one scene file; every fault goes to `messages`, each naming
// the file and the place, whatever the file holds.
std::vector<std::shared_ptr<GameObject>> SceneLoader::buildScene(
    const std::string& scene, std::vector<std::string>& messages) const {
    std::filesystem::path file = folder_ / (scene + ".json");
    Faults faults(file.string());
    auto text = readSceneText(file, faults);
    if (!text) {
        messages = faults.messages(nullptr);
        return {};
    }
    // Only scenes without faults are kept, so this way out has nothing to report and leaves
    // `messages` as it was; callers pass an empty one. The file is still read each time, to notice
    // a change.
    if (auto plan = parsed_->planOf(file.string(), *text)) return replay(*plan);
    // Without a result here the text goes on to the full parse. Scenes made this way are not kept
    // in parsed_, so builtScenes does not list them.
    if (prebuilt_)
        if (auto roots = prebuilt_->build(scene, *text, registry_)) return std::move(*roots);
    // Counted before parsing, so files that turn out faulty count as well, while replayed and
    // prebuilt scenes do not.
    parsed_->countParse();
    SceneDocument document;
    std::vector<SceneDocument::Fault> readFaults;
    std::vector<std::shared_ptr<GameObject>> roots;
    auto plan = std::make_shared<ScenePlan>();
    try {
        if (document.parse(*text, readFaults)) {
            SceneBuild build(registry_, faults, *plan);
            roots = build.run(document.root(), scene);
        }
    } catch (const std::exception& e) {
        // Nothing here should throw; if something does, it is still this file's fault.
        faults.add(nullptr, "", std::string("cannot be built: ") + e.what());
    }
    for (const auto& f : readFaults)
        faults.addRead(f);
    // Must happen while `document` is alive, since the faults point at its values.
    messages = faults.messages(&document);
    // All or nothing: one fault drops every object that was built. The plan is not kept either, so
    // a faulty file is parsed again on the next call and reports its faults again.
    if (!messages.empty()) return {};
    parsed_->keep(file.string(), std::move(*text), std::move(plan));
    return roots;
}

std::vector<ScenePlanFile::Entry> SceneLoader::builtScenes() const {
    return parsed_->entries(folder_);
}

size_t SceneLoader::parses() const {
    return parsed_->parses();
}

void SceneLoader::build(Engine& engine, const std::string& scene) const {
    // The name becomes part of a path in buildScene, so a slash or ".." could lead out of the
    // scenes folder, and an empty name would mean a file called ".json".
    bool safeName = !scene.empty() && scene.find('/') == std::string::npos &&
                    scene.find("..") == std::string::npos;
    if (!safeName) throw SceneError("scene " + SceneDocument::brief(scene) + ": not a scene name");
    std::vector<std::string> faults;
    auto roots = buildScene(scene, faults);
    // Thrown before the first root is added, so a failed build leaves the engine as it was. The
    // error's text holds one fault per line.
    if (!faults.empty()) throw SceneError(joinLines(faults));
    for (auto& root : roots)
        engine.addRoot(root);
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // The order in which a directory is listed is unspecified; sorting makes the result, and the
    // order of validateAll's messages, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SceneLoader::validateAll() const {
    std::vector<std::string> messages;
    std::error_code ec;
    // Asked separately because sceneNames returns an empty list for a missing folder, which would
    // look like a folder without faults.
    if (!std::filesystem::is_directory(folder_, ec))
        return {folder_.string() + ": not a folder of scene files"};
    for (const auto& scene : sceneNames()) {
        std::vector<std::string> faults;
        // The built objects are thrown away and only the faults count. The plans of good scenes
        // are kept, though, so a later build of an unchanged file replays them.
        buildScene(scene, faults);
        messages.insert(messages.end(), faults.begin(), faults.end());
    }
    return messages;
}

}  // namespace engine
