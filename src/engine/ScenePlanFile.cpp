/*
 * Turns recorded scene builds into one flat run of bytes and makes scenes from it again. Writing
 * puts each scene's name, source text and encoded plan one after another, with lengths in front.
 * Opening such a file only slices it into views; a plan is decoded when a scene is asked for and
 * both its name and text match. Decoding then feeds objects and field settings to an assembly as
 * they are read. The writing and reading halves carry no field markers, so they must list the same
 * values in the same order and widths.
 */
#include "engine/ScenePlanFile.h"

#include "engine/SceneAssembly.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <type_traits>

namespace engine {

namespace {

constexpr std::string_view kMagic = "LSSCENES";
// Raise this whenever the layout changes, including the numbering of an enum that is stored raw. A
// file with another number is left holding no plans.
constexpr uint32_t kVersion = 1;

// Appends values as they lie in memory, in the byte order of the machine that writes; strings get
// a 32-bit length in front.
class Writer {
public:
    template <class T>
    void raw(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    void text(std::string_view s) {
        raw<uint32_t>(static_cast<uint32_t>(s.size()));
        out_.append(s);
    }
    std::string& out() { return out_; }

private:
    std::string out_;
};

// Reads what Writer wrote; past the end, or on any value out of place, it only stops.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    T raw() {
        T value{};
        if (!ok_ || in_.size() - at_ < sizeof(T)) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    std::string_view text() { return bytes(raw<uint32_t>()); }
    // Returns a view into the input, not a copy. The size is compared with what is left rather
    // than added to the position, so a huge 64-bit size cannot wrap round and pass.
    std::string_view bytes(uint64_t size) {
        if (!ok_ || in_.size() - at_ < size) {
            ok_ = false;
            return {};
        }
        std::string_view s = in_.substr(at_, size);
        at_ += size;
        return s;
    }
    // A count of things each taking at least `least` bytes, refused when the rest is shorter.
    uint32_t count(size_t least) {
        // With 40 bytes left and `least` at 20, a count of 3 is refused because only 2 could fit.
        // This happens before the caller sizes a vector by it, so a damaged count cannot ask for a
        // huge allocation.
        auto n = raw<uint32_t>();
        if (ok_ && n > (in_.size() - at_) / least) ok_ = false;
        return ok_ ? n : 0;
    }
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

private:
    std::string_view in_;
    // Never beyond the end of the input, which keeps the unsigned subtractions above from
    // wrapping.
    size_t at_ = 0;
    // Once false it stays false: later reads give zeros or empty views and do not advance. Callers
    // can therefore read several values and check once, before relying on them.
    bool ok_ = true;
};

// The numbers are part of the stored format, so a new kind belongs at the end.
enum class ValueTag : uint8_t { None, Int, Float, Double, Bool, String };

void writeValue(Writer& w, const Value& value) {
    if (std::holds_alternative<int32_t>(value)) {
        w.raw(ValueTag::Int);
        w.raw(std::get<int32_t>(value));
    } else if (std::holds_alternative<float>(value)) {
        w.raw(ValueTag::Float);
        w.raw(std::get<float>(value));
    } else if (std::holds_alternative<double>(value)) {
        w.raw(ValueTag::Double);
        w.raw(std::get<double>(value));
    } else if (std::holds_alternative<bool>(value)) {
        w.raw(ValueTag::Bool);
        w.raw<uint8_t>(std::get<bool>(value));
    } else if (std::holds_alternative<std::string>(value)) {
        w.raw(ValueTag::String);
        w.text(std::get<std::string>(value));
    } else if (std::holds_alternative<std::monostate>(value)) {
        w.raw(ValueTag::None);
    } else {
        throw std::logic_error("a scene plan keeps references as object numbers");
    }
}

Value readValue(Reader& r) {
    // A failed read yields 0, which is None, so the result means something only while the reader
    // is still ok. A tag past String matches no case and fails the reader below.
    switch (r.raw<ValueTag>()) {
        case ValueTag::None:
            return std::monostate{};
        case ValueTag::Int:
            return r.raw<int32_t>();
        case ValueTag::Float:
            return r.raw<float>();
        case ValueTag::Double:
            return r.raw<double>();
        case ValueTag::Bool:
            // Read as a byte and compared, since copying a byte other than 0 or 1 straight into a
            // bool would be undefined.
            return r.raw<uint8_t>() != 0;
        case ValueTag::String:
            return std::string(r.text());
    }
    r.fail();
    return std::monostate{};
}

void writeVec(Writer& w, const Vec3& v) {
    w.raw(v.x);
    w.raw(v.y);
    w.raw(v.z);
}

Vec3 readVec(Reader& r) {
    Vec3 v;
    v.x = r.raw<float>();
    v.y = r.raw<float>();
    v.z = r.raw<float>();
    return v;
}

// Classes and fields go by name, each written once and numbered.
class NameTables {
public:
    uint32_t classNumber(const ClassInfo* info) {
        auto [it, added] = classes_.emplace(info, static_cast<uint32_t>(classOrder_.size()));
        if (added) classOrder_.push_back(info);
        return it->second;
    }
    // A field is filed under the class of the first component seen setting it; later uses get the
    // same number whatever owner is passed.
    uint32_t fieldNumber(const ClassInfo* owner, const FieldInfo* field) {
        auto [it, added] = fields_.emplace(field, static_cast<uint32_t>(fieldOrder_.size()));
        if (added) fieldOrder_.push_back({classNumber(owner), field});
        return it->second;
    }
    void write(Writer& w) const {
        w.raw<uint32_t>(static_cast<uint32_t>(classOrder_.size()));
        for (const ClassInfo* info : classOrder_)
            w.text(info->name());
        w.raw<uint32_t>(static_cast<uint32_t>(fieldOrder_.size()));
        for (const auto& [owner, field] : fieldOrder_) {
            w.raw(owner);
            w.text(field->name);
        }
    }

private:
    std::map<const ClassInfo*, uint32_t> classes_;
    std::vector<const ClassInfo*> classOrder_;
    std::map<const FieldInfo*, uint32_t> fields_;
    std::vector<std::pair<uint32_t, const FieldInfo*>> fieldOrder_;
};

// The body is written first because numbering the fields happens along the way, but the finished
// name tables go in front of it, as the reader must resolve names before it meets their numbers.
std::string writePlan(const ScenePlan& plan) {
    NameTables names;
    // Flattens the components of the whole scene in object order, which is how steps count them:
    // if the first object has 2 components, number 2 is the first one of the second object.
    std::vector<const ClassInfo*> componentClasses;
    for (const auto& object : plan.objects)
        for (const ClassInfo* info : object.components) {
            names.classNumber(info);
            componentClasses.push_back(info);
        }
    Writer body;
    body.raw<uint64_t>(plan.components);
    body.raw<uint32_t>(static_cast<uint32_t>(plan.objects.size()));
    for (const auto& object : plan.objects) {
        body.text(object.name);
        body.text(object.tag);
        body.raw<int32_t>(object.parent);
        body.raw<int32_t>(object.layer);
        body.raw<uint8_t>(object.shown);
        writeVec(body, object.position);
        body.raw(object.rotation.w);
        writeVec(body, {object.rotation.x, object.rotation.y, object.rotation.z});
        writeVec(body, object.scale);
        body.raw<uint32_t>(static_cast<uint32_t>(object.components.size()));
        for (const ClassInfo* info : object.components)
            body.raw(names.classNumber(info));
    }
    body.raw<uint32_t>(static_cast<uint32_t>(plan.steps.size()));
    for (const auto& step : plan.steps) {
        body.raw(step.kind);
        body.raw<uint32_t>(step.component);
        // Throws std::out_of_range if a step names a component that no object lists.
        body.raw(names.fieldNumber(componentClasses.at(step.component), step.field));
        body.raw<uint64_t>(step.index);
        body.raw<int32_t>(step.target);
        writeValue(body, step.value);
        body.raw<uint32_t>(static_cast<uint32_t>(step.bindings.size()));
        for (const auto& planned : step.bindings) {
            const ButtonBinding& b = planned.binding;
            body.text(b.className);
            body.text(b.method);
            body.raw(b.arg.kind);
            body.raw<int32_t>(b.arg.i);
            body.text(b.arg.s);
            body.raw<int32_t>(planned.target);
            body.text(planned.targetName);
        }
    }
    Writer whole;
    names.write(whole);
    whole.out() += body.out();
    // out() returns a reference, so without the move the whole string would be copied.
    return std::move(whole.out());
}

// Makes the scene straight from the bytes, one entry at a time, without keeping the plan.
std::optional<std::vector<std::shared_ptr<GameObject>>> assemble(
    std::string_view bytes, const ComponentRegistry& registry) {
    Reader r(bytes);
    // The smallest class entry is an empty name, which is just its 4-byte length; a field entry
    // adds a 4-byte owner number, hence 8 below.
    std::vector<const ClassInfo*> classes(r.count(4));
    for (auto& info : classes) {
        info = registry.find(std::string(r.text()));
        // One class or field that this program does not know gives up the whole plan, before any
        // object is made.
        if (!info) return std::nullopt;
    }
    std::vector<const FieldInfo*> fields(r.count(8));
    for (auto& field : fields) {
        auto owner = r.raw<uint32_t>();
        std::string name(r.text());
        field = r.ok() && owner < classes.size() ? classes[owner]->field(name) : nullptr;
        if (!field) return std::nullopt;
    }
    SceneAssembly assembly;
    auto components = r.raw<uint64_t>();
    auto objects = r.count(16);
    // The component total comes from the file unchecked, so the reservation is capped by the
    // plan's size. The cap cannot be too low, as each component takes 4 bytes in its object.
    assembly.reserve(objects, std::min<uint64_t>(components, bytes.size()));
    // Reused for each object, as `step` is below, to keep its buffers. Every member has to be
    // overwritten in each round, or a value from the previous object would carry over.
    ScenePlan::Object object;
    for (uint32_t i = 0; i < objects; ++i) {
        object.name = r.text();
        object.tag = r.text();
        object.parent = r.raw<int32_t>();
        object.layer = r.raw<int32_t>();
        object.shown = r.raw<uint8_t>() != 0;
        object.position = readVec(r);
        object.rotation.w = r.raw<float>();
        Vec3 axis = readVec(r);
        object.rotation.x = axis.x;
        object.rotation.y = axis.y;
        object.rotation.z = axis.z;
        object.scale = readVec(r);
        object.components.resize(r.count(4));
        for (auto& info : object.components) {
            auto number = r.raw<uint32_t>();
            if (!r.ok() || number >= classes.size()) return std::nullopt;
            info = classes[number];
        }
        if (!r.ok() || !assembly.addObject(object)) return std::nullopt;
    }
    // Steps address components by their number over the scene, so the total must agree before any
    // step is applied.
    if (assembly.components() != components) return std::nullopt;
    ScenePlan::Step step;
    for (uint32_t steps = r.count(24); steps > 0; --steps) {
        step.kind = r.raw<ScenePlan::StepKind>();
        step.component = r.raw<uint32_t>();
        auto field = r.raw<uint32_t>();
        step.index = r.raw<uint64_t>();
        step.target = r.raw<int32_t>();
        step.value = readValue(r);
        // A resize may not exceed the number of bytes in the plan: 500 bytes cannot ask for 501
        // entries.
        bool wildSize = step.kind == ScenePlan::StepKind::Resize && step.index > bytes.size();
        if (!r.ok() || step.kind > ScenePlan::StepKind::Bindings || field >= fields.size() ||
            wildSize)
            return std::nullopt;
        step.field = fields[field];
        step.bindings.resize(r.count(24));
        for (auto& planned : step.bindings) {
            ButtonBinding& b = planned.binding;
            b.className = r.text();
            b.method = r.text();
            b.arg.kind = r.raw<ArgKind>();
            b.arg.i = r.raw<int32_t>();
            b.arg.s = r.text();
            planned.target = r.raw<int32_t>();
            planned.targetName = r.text();
            if (b.arg.kind > ArgKind::String) return std::nullopt;
        }
        if (!r.ok() || !assembly.apply(step)) return std::nullopt;
    }
    // A refused step count reads as 0 and skips the loop, so without this check the objects would
    // be returned with none of their fields set.
    if (!r.ok()) return std::nullopt;
    return assembly.takeRoots();
}

}  // namespace

// Each entry's plan must be non-null. Its length is stored in front of it so that the constructor
// can step over it without decoding.
std::string ScenePlanFile::write(const std::vector<Entry>& entries) {
    Writer w;
    w.out() += kMagic;
    w.raw(kVersion);
    w.raw<uint32_t>(static_cast<uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        w.text(entry.scene);
        w.raw<uint64_t>(entry.text.size());
        w.out() += entry.text;
        std::string plan = writePlan(*entry.plan);
        w.raw<uint64_t>(plan.size());
        w.out() += plan;
    }
    return std::move(w.out());
}

ScenePlanFile::ScenePlanFile(std::string_view bytes) {
    // An input shorter than the mark compares unequal and stops here, so cutting the mark off
    // below stays within range.
    if (bytes.substr(0, kMagic.size()) != kMagic) return;
    Reader r(bytes.substr(kMagic.size()));
    if (r.raw<uint32_t>() != kVersion) return;
    // An entry takes at least 20 bytes: a 4-byte name length and two 8-byte sizes.
    std::vector<Stored> scenes(r.count(20));
    for (auto& stored : scenes) {
        stored.scene = r.text();
        stored.text = r.bytes(r.raw<uint64_t>());
        stored.plan = r.bytes(r.raw<uint64_t>());
    }
    // All or nothing: if the last entry is cut short, the earlier ones are dropped too.
    if (r.ok()) scenes_ = std::move(scenes);
}

std::optional<std::vector<std::shared_ptr<GameObject>>> ScenePlanFile::build(
    const std::string& scene, const std::string& text, const ComponentRegistry& registry) const {
    // The name alone is not enough: a scene file edited since its plan was made differs in text,
    // finds no match and yields nothing.
    for (const auto& stored : scenes_)
        if (stored.scene == scene && stored.text == text) return assemble(stored.plan, registry);
    return std::nullopt;
}

}  // namespace engine
