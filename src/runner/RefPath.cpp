/*
 * Turns the text of a REF into a start and a list of steps without looking at the world. The text
 * is cut at `:` and each segment at `/`: the first segment gives the start, each later one a hop,
 * and what follows in a segment its child steps. `Enemy#1/2:Foo.bar/Head` becomes component 1 of
 * Enemy, then ChildIndex 2, Hop Foo.bar and ChildName Head.
 */
#include "runner/RefPath.h"

#include "runner/ScriptError.h"
#include "session/NumberText.h"

namespace runner {

namespace {

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        auto at = text.find(separator, from);
        // Empty parts are kept, so even an empty text gives one part and parse can read names[0]
        // unchecked. `a//b` gives an empty middle part, which addChildSteps refuses.
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

void addChildSteps(RefPath& ref, const std::vector<std::string>& names, size_t from) {
    for (size_t i = from; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty()) throw ScriptError("\"" + ref.text + "\": empty child step");
        RefPath::Step step;
        // Digits alone mean an index, so a child named `2` cannot be reached by name. They also
        // rule out a sign, so the cast to size_t cannot wrap a negative.
        if (allDigits(name)) {
            auto index = session::NumberText::parseInteger(name);
            if (!index) throw ScriptError("\"" + ref.text + "\": bad child index \"" + name + "\"");
            step.kind = RefPath::Step::Kind::ChildIndex;
            step.index = static_cast<size_t>(*index);
        } else {
            step.kind = RefPath::Step::Kind::ChildName;
            step.name = name;
        }
        ref.steps.push_back(std::move(step));
    }
}

void parseStart(RefPath& ref, const std::string& head) {
    if (head == "@target") {
        ref.start = RefPath::Start::Target;
        return;
    }
    auto hash = head.find('#');
    // A `.` in the head sends it to FieldName::parse even beside a `#`. `Enemy#2` gives class
    // Enemy and nth 2; `#2`, `Enemy#` and `Enemy#1#2` are refused.
    if (hash != std::string::npos && head.find('.') == std::string::npos) {
        std::string digits = head.substr(hash + 1);
        if (hash == 0 || !allDigits(digits))
            throw ScriptError("\"" + ref.text + "\" is not Class#N");
        auto nth = session::NumberText::parseInteger(digits);
        if (!nth) throw ScriptError("\"" + ref.text + "\": bad number \"" + digits + "\"");
        ref.start = RefPath::Start::NthComponent;
        ref.className = head.substr(0, hash);
        ref.nth = static_cast<size_t>(*nth);
        return;
    }
    if (head.find('.') == std::string::npos)
        throw ScriptError("\"" + ref.text +
                          "\" names no object (write @target, Class.field or Class#N)");
    ref.start = RefPath::Start::Field;
    ref.field = FieldName::parse(head);
}

}  // namespace

RefPath RefPath::parse(const std::string& text) {
    RefPath ref;
    // Set before any parsing, because the helpers quote it in their errors.
    ref.text = text;
    auto segments = splitOn(text, ':');
    for (size_t s = 0; s < segments.size(); ++s) {
        auto names = splitOn(segments[s], '/');
        if (s == 0) {
            parseStart(ref, names[0]);
        } else {
            Step hop;
            hop.kind = Step::Kind::Hop;
            hop.hop = FieldName::parse(names[0]);
            ref.steps.push_back(std::move(hop));
        }
        addChildSteps(ref, names, 1);
    }
    return ref;
}

}  // namespace runner
