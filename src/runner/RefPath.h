#pragma once

#include <string>
#include <vector>

#include "runner/FieldName.h"

namespace runner {

// A REF as scripts write it: a start (`@target`, `Class#N`, `Class.field`,
// `Class.field[I]`) and then, in order, child steps (`/N`, `/Name`) and hops through an
// object field of a component on the object reached so far (`:Class.field`).
struct RefPath {
    enum class Start { Target, NthComponent, Field };
    struct Step {
        enum class Kind { ChildIndex, ChildName, Hop };
        Kind kind = Kind::ChildName;
        size_t index = 0;
        std::string name;
        FieldName hop;
    };

    std::string text;
    Start start = Start::Field;
    std::string className;  // NthComponent
    size_t nth = 0;         // NthComponent
    FieldName field;        // Field
    std::vector<Step> steps;

    // Throws ScriptError for text that is not a REF.
    static RefPath parse(const std::string& text);
};

}  // namespace runner
