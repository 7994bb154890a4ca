#pragma once

#include <optional>
#include <string>

namespace runner {

// `Class.field` or `Class.field[I]` as scripts write it.
struct FieldName {
    std::string className;
    std::string field;
    std::optional<size_t> index;

    // Throws ScriptError when the text has not that shape.
    static FieldName parse(const std::string& text);
    std::string text() const;
};

}  // namespace runner
