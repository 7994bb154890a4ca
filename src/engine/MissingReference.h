#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code uses a scene reference that is empty or whose target is gone.
// The engine catches it at the step boundary: the step stops, the fault is reported and
// the next frame runs as usual.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& field)
        : std::runtime_error("missing reference " + field), field_(field) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

}  // namespace engine
