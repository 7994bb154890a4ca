/*
 * Turns a script's target text into a live field and converts values both ways. Targets without a
 * colon are tried as engine settings first; the rest go through locate, which yields a Slot
 * holding the field's description, the component if one is needed, and the array index. toScript
 * and fromText then convert according to the field's kind. Bad names, indexes and values surface
 * as ScriptError, and a write converts its text before it stores anything.
 */
#include "runner/FieldAccess.h"

#include "kit/Collider.h"
#include "kit/Physics.h"
#include "runner/ScriptError.h"
#include "session/NumberText.h"
#include "session/TextList.h"

namespace runner {

namespace {

using engine::FieldKind;

// The range is checked before the cast, so 2147483648 is refused instead of wrapping to a negative
// number.
int32_t intFrom(const std::string& text, const std::string& what) {
    auto value = session::NumberText::parseInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        throw ScriptError(what + " takes a 32-bit whole number, not \"" + text + "\"");
    return static_cast<int32_t>(*value);
}

// The caller passes the target's name as `what`, so the message says which field or setting
// refused the text.
double decimalFrom(const std::string& text, const std::string& what) {
    auto value = session::NumberText::parseDecimal(text);
    if (!value) throw ScriptError(what + " takes a number, not \"" + text + "\"");
    return *value;
}

// Only the two exact lower-case words pass; 1, yes or True throw.
bool boolFrom(const std::string& text, const std::string& what) {
    if (text != "true" && text != "false")
        throw ScriptError(what + " takes true or false, not \"" + text + "\"");
    return text == "true";
}

// Positions here are cast straight to engine::Reachability, so the order must match that enum's
// values.
const std::vector<std::string> kReachability = {"none", "carrier", "local"};

// A reference reads as the path of its object, for a component the object it sits on. Null
// pointers, destroyed objects and values that hold no reference at all read as the text "null".
ScriptValue referenceText(const engine::Value& value) {
    if (auto* object = std::get_if<std::shared_ptr<engine::GameObject>>(&value))
        if (*object && !(*object)->destroyed) return ScriptValue::text((*object)->path());
    if (auto* component = std::get_if<std::shared_ptr<engine::Component>>(&value))
        if (*component && !(*component)->gameObject().destroyed)
            return ScriptValue::text((*component)->gameObject().path());
    return ScriptValue::text("null");
}

}  // namespace

// Checks run from the outside in: the name's shape, the class, the field, the component, then the
// index. A Slot that is returned therefore has a field with both accessors and, for an array, an
// index within its size.
FieldAccess::Slot FieldAccess::locate(const std::string& target) const {
    // The last colon splits the target, so an earlier colon stays in the object's reference.
    auto colon = target.rfind(':');
    FieldName name =
        FieldName::parse(colon == std::string::npos ? target : target.substr(colon + 1));
    const engine::ClassInfo& info = refs_.classNamed(name.className);
    Slot slot;
    slot.name = target;
    slot.field = info.field(name.field);
    if (!slot.field)
        throw ScriptError("class " + info.name() + " has no field \"" + name.field + "\"");
    // A reference picks the component on that object. Without one, an instance field uses what
    // firstOf finds for the class, and a static field keeps a null component.
    if (colon != std::string::npos) {
        auto object = refs_.resolve(target.substr(0, colon));
        slot.component = refs_.componentOn(*object, name.className);
    } else if (!slot.field->isStatic) {
        slot.component = refs_.firstOf(name.className);
    }
    // The index must be given exactly when the field is an array. An array without a size function
    // counts as empty, so every index into it is out of range; with 3 entries, 0 to 2 pass.
    if (name.index) {
        if (!slot.field->isArray)
            throw ScriptError(name.field + " is not an array: " + name.text() + " has no entry");
        size_t size = slot.field->size ? slot.field->size(slot.component.get()) : 0;
        if (*name.index >= size)
            throw ScriptError(name.text() + ": index out of range (" + name.field + " has " +
                              std::to_string(size) + " entries)");
        slot.index = *name.index;
    } else if (slot.field->isArray) {
        throw ScriptError(name.text() + " is an array: write " + name.text() + "[I]");
    }
    // Reads and writes share this test, so a field lacking either accessor is refused for both.
    if (slot.field->kind == FieldKind::Bindings || !slot.field->get || !slot.field->set)
        throw ScriptError(name.text() + " cannot be read or written by a script");
    return slot;
}

// Kinds that need special text are handled first; the rest are told apart by the type the value
// holds.
ScriptValue FieldAccess::toScript(const Slot& slot) const {
    engine::Value value = slot.field->get(slot.component.get(), slot.index);
    switch (slot.field->kind) {
        case FieldKind::Enum: {
            // An index with no name is shown as its number, and a value that is not an int32_t
            // shows as 0.
            auto* index = std::get_if<int32_t>(&value);
            if (index && *index >= 0 && static_cast<size_t>(*index) < slot.field->enumNames.size())
                return ScriptValue::text(slot.field->enumNames[*index]);
            return ScriptValue::integer(index ? *index : 0);
        }
        case FieldKind::Colour:
            if (auto* hex = std::get_if<std::string>(&value)) return ScriptValue::colour(*hex);
            break;
        case FieldKind::Object:
        case FieldKind::Component:
            return referenceText(value);
        default:
            break;
    }
    // A Colour value that is not a string also arrives here. Whatever matches none of these types
    // falls through to referenceText, which gives "null" for an empty value.
    if (auto* i = std::get_if<int32_t>(&value)) return ScriptValue::integer(*i);
    if (auto* f = std::get_if<float>(&value))
        return ScriptValue::number(*f, session::NumberText::formatFloat(*f));
    if (auto* d = std::get_if<double>(&value))
        return ScriptValue::number(*d, session::NumberText::formatDouble(*d));
    if (auto* b = std::get_if<bool>(&value)) return ScriptValue::boolean(*b);
    if (auto* s = std::get_if<std::string>(&value)) return ScriptValue::text(*s);
    return referenceText(value);
}

// The field's kind, not the look of the text, decides the conversion: "12" becomes an int, a float
// or a string depending on the field.
engine::Value FieldAccess::fromText(const Slot& slot, const std::string& text) const {
    const engine::FieldInfo& f = *slot.field;
    switch (f.kind) {
        case FieldKind::Int:
            return intFrom(text, slot.name);
        case FieldKind::Float:
            return static_cast<float>(decimalFrom(text, slot.name));
        case FieldKind::Double:
            return decimalFrom(text, slot.name);
        case FieldKind::Bool:
            return boolFrom(text, slot.name);
        case FieldKind::String:
            return text;
        case FieldKind::Colour: {
            // The parsed colour only proves the text valid; the field is given the text itself.
            engine::Colour colour;
            if (!engine::Colour::parse(text, colour))
                throw ScriptError(slot.name + " takes a colour #rrggbb, not \"" + text + "\"");
            return text;
        }
        case FieldKind::Enum:
            // A name's position is its value: with names idle, run, jump, the text "run" gives 1.
            for (size_t i = 0; i < f.enumNames.size(); ++i)
                if (f.enumNames[i] == text) return static_cast<int32_t>(i);
            throw ScriptError(slot.name + " takes one of " + session::joinText(f.enumNames, ", ") +
                              ", not \"" + text + "\"");
        case FieldKind::Object:
            // An empty value stands for no reference, so the word null is never looked up as an
            // object.
            if (text == "null") return std::monostate{};
            return refs_.resolve(text);
        case FieldKind::Component:
            if (text == "null") return std::monostate{};
            // The text names an object, and the component of the field's declared class is then
            // taken from it.
            return refs_.componentOn(*refs_.resolve(text), f.refClass);
        default:
            throw ScriptError(slot.name + " cannot be written by a script");
    }
}

// Returns false only when the class is neither Graphics nor Device, which tells the caller to look
// for an ordinary field. An unknown setting of those two throws instead.
bool FieldAccess::readSetting(const FieldName& name, ScriptValue& out) const {
    if (name.className == "Graphics") {
        const engine::Graphics& g = engine_.graphics();
        if (name.field == "textureLimit")
            out = ScriptValue::integer(g.textureLimit);
        else if (name.field == "pixelLightCount")
            out = ScriptValue::integer(g.pixelLightCount);
        else if (name.field == "width")
            out = ScriptValue::integer(g.width);
        else if (name.field == "height")
            out = ScriptValue::integer(g.height);
        else if (name.field == "fullScreen")
            out = ScriptValue::boolean(g.fullScreen);
        else
            throw ScriptError("Graphics has no setting \"" + name.field +
                              "\" (textureLimit, pixelLightCount, width, height, fullScreen)");
        return true;
    }
    if (name.className == "Device") {
        const engine::Device& d = engine_.device();
        if (name.field == "memory")
            out = ScriptValue::integer(d.memoryMB);
        else if (name.field == "reachability")
            out = ScriptValue::text(engine::reachabilityName(d.reachability));
        else if (name.field == "debugBuild")
            out = ScriptValue::boolean(d.debugBuild);
        else
            throw ScriptError("Device has no setting \"" + name.field +
                              "\" (memory, reachability, debugBuild)");
        return true;
    }
    return false;
}

bool FieldAccess::writeSetting(const FieldName& name, const std::string& text) const {
    if (name.className == "Graphics") {
        engine::Graphics& g = engine_.graphics();
        ScriptValue probe;
        readSetting(name, probe);  // names the settings when the field is unknown
        std::string what = name.text();
        // The probe has thrown for names outside the five settings, so the final else can only
        // mean height. Each conversion throws before its assignment, leaving the old value in
        // place.
        if (name.field == "fullScreen")
            g.fullScreen = boolFrom(text, what);
        else if (name.field == "textureLimit")
            g.textureLimit = intFrom(text, what);
        else if (name.field == "pixelLightCount")
            g.pixelLightCount = intFrom(text, what);
        else if (name.field == "width")
            g.width = intFrom(text, what);
        else
            g.height = intFrom(text, what);
        return true;
    }
    if (name.className == "Device") {
        engine::Device& d = engine_.device();
        ScriptValue probe;
        readSetting(name, probe);
        std::string what = name.text();
        if (name.field == "memory") {
            d.memoryMB = intFrom(text, what);
        } else if (name.field == "debugBuild") {
            d.debugBuild = boolFrom(text, what);
        } else {
            // The search ends at the list's size when nothing matches; "carrier" stops it at 1,
            // which becomes the enum value.
            size_t i = 0;
            while (i < kReachability.size() && kReachability[i] != text)
                ++i;
            if (i == kReachability.size())
                throw ScriptError(what + " takes none, carrier or local, not \"" + text + "\"");
            d.reachability = static_cast<engine::Reachability>(i);
        }
        return true;
    }
    return false;
}

ScriptValue FieldAccess::read(const std::string& target) const {
    // Settings have no object, so a target with a colon skips them. Without one, Graphics and
    // Device are taken as settings even if a class had that name.
    if (target.find(':') == std::string::npos) {
        ScriptValue setting;
        if (readSetting(FieldName::parse(target), setting)) return setting;
    }
    return toScript(locate(target));
}

void FieldAccess::write(const std::string& target, const std::string& value) const {
    if (target.find(':') == std::string::npos && writeSetting(FieldName::parse(target), value))
        return;
    // The slot comes first because the text cannot be converted without the field's kind.
    Slot slot = locate(target);
    // Arguments are evaluated before the call, so text that does not fit throws with the field
    // untouched. A static field has a null component, for which the cast below yields null and no
    // collider is marked.
    slot.field->set(slot.component.get(), slot.index, fromText(slot, value));
    // A collider's size or offset is part of its world shape.
    if (dynamic_cast<kit::Collider*>(slot.component.get()))
        kit::Physics::markMoved(slot.component->gameObject());
}

}  // namespace runner
