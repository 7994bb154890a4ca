#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A scene file's JSON, read in one linear pass, with the line every value starts on, so
// that each fault found later can say where it is. The reading refuses what would make
// the game's own walks over the tree go too deep.
class SceneDocument {
public:
    using Json = nlohmann::ordered_json;
    // Real scenes nest a dozen levels; this leaves room for ten times that and stays far
    // from what a recursive walk of the tree can take.
    static constexpr int kDeepestNesting = 128;

    // A fault of the reading: "line L:C" and, where it is known, the object it stands in.
    struct Fault {
        std::string where;
        std::string what;
    };

    // Reads `text`; false, with the faults, when it is not JSON, nests deeper than
    // kDeepestNesting or gives the same key twice in one object.
    bool parse(const std::string& text, std::vector<Fault>& faults);
    const Json& root() const { return root_; }
    // The lines of values of root(), found in one walk; a value not in the tree gets 0.
    std::unordered_map<const Json*, uint32_t> linesOf(const std::vector<const Json*>& values) const;

    // At most a short excerpt of a value, as a message quotes it.
    static std::string brief(const Json& value);
    // At most a short excerpt of a text, with its full length when it is cut.
    static std::string brief(const std::string& text);
    // A name as a message's place gives it: whole when short, else its start and length.
    static std::string shortened(const std::string& text);

private:
    static size_t excerptEnd(const std::string& text);

    Json root_;
    std::vector<uint32_t> lines_;  // of every value, in document order
};

}  // namespace engine
