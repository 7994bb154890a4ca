/*
 * Splits a script's field name at its first dot and takes off a trailing index; text() puts the
 * parts together again.
 */
#include "runner/FieldName.h"

#include "runner/ScriptError.h"
#include "session/NumberText.h"

namespace runner {

FieldName FieldName::parse(const std::string& text) {
    auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw ScriptError("\"" + text + "\" is not Class.field");
    FieldName name;
    name.className = text.substr(0, dot);
    // For "Gun.ammo[2]" this leaves "ammo[2]"; the bracket is at 4, the digits are "2", and the
    // field becomes "ammo".
    std::string field = text.substr(dot + 1);
    auto open = field.find('[');
    if (open != std::string::npos) {
        auto digits = field.substr(open + 1);
        if (digits.empty() || digits.back() != ']')
            throw ScriptError("\"" + text + "\": an index is written [I]");
        digits.pop_back();
        auto index = session::NumberText::parseInteger(digits);
        // Signs are refused separately, since "+2" or "-0" could otherwise pass as numbers.
        if (!index || *index < 0 || digits.find_first_of("+-") != std::string::npos)
            throw ScriptError("\"" + text + "\": bad index \"" + digits + "\"");
        name.index = static_cast<size_t>(*index);
        field = field.substr(0, open);
    }
    // Catches "Gun.[2]", which has text after the dot but no name before the bracket.
    if (field.empty()) throw ScriptError("\"" + text + "\" is not Class.field");
    name.field = field;
    return name;
}

std::string FieldName::text() const {
    std::string out = className;
    out += '.';
    out += field;
    if (index) {
        out += '[';
        out += std::to_string(*index);
        out += ']';
    }
    return out;
}

}  // namespace runner
