/*
 * Parses a scene's JSON into a tree and keeps beside it the line of each value, in reading order.
 * CountingIterator counts lines as the parser pulls characters, and TreeBuilder takes the count
 * from the shared ReadPosition whenever it adds a value. linesOf later walks the tree in the same
 * order to pair values with lines, which works only while the tree keeps the shape it was read in.
 * Faults go to the caller's list; the brief and shortened functions cut quoted values down for
 * such messages.
 */
#include "engine/SceneDocument.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "engine/PrintableText.h"

namespace engine {

namespace {

using Json = SceneDocument::Json;

constexpr size_t kExcerptBytes = 40;  // of a quoted text
constexpr size_t kBriefRoom = 60;     // of a quoted value, before it is cut short

// Where the reading has got to: the line of the last character of the last token read.
// The parser looks one character past a number, so the line is kept of the last
// character that is not a blank, which always belongs to the token.
struct ReadPosition {
    // After `12` and a line end, the parser has already taken the line end to finish the number:
    // line is 2, but tokenLine is still 1.
    uint32_t line = 1;
    uint32_t tokenLine = 1;
};

// Hands the parser one character at a time and keeps count of lines on the way.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share one ReadPosition, so the text may be run through only once; a second copy
    // advanced over it would count its lines again.
    CountingIterator(const char* at, ReadPosition* position) : at_(at), position_(position) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        char c = *at_++;
        if (c == '\n')
            ++position_->line;
        else if (c != ' ' && c != '\t' && c != '\r')
            position_->tokenLine = position_->line;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    ReadPosition* position_;
};

// Both counts start at 1, and columns are in bytes: for `a`, a line end and `bc`, byte 3 is the
// `c` and gives 2:2.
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

// The parser's events, built into the tree as they come: each value is appended where it
// belongs, never looked up again, so a wide array or object reads in linear time.
class TreeBuilder {
public:
    TreeBuilder(Json& root, std::vector<uint32_t>& lines, const ReadPosition& position,
                const std::string& text, std::vector<SceneDocument::Fault>& faults)
        : root_(root), lines_(lines), position_(position), text_(text), faults_(faults) {}

    // Returning false stops the parser. put never returns null, so a plain value never ends the
    // reading; only open and parse_error do.
    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool value) { return put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return put(value) != nullptr;
    }
    bool string(Json::string_t& value) {
        // Has to come before the move, which may leave value empty.
        noteNameOrClass(value);
        return put(std::move(value)) != nullptr;
    }
    bool binary(Json::binary_t& value) { return put(std::move(value)) != nullptr; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& key) {
        Frame& frame = frames_.back();
        frame.key = key;
        // A repeated key is reported but reading goes on, so later faults turn up in the same
        // pass. The class is part of the message only if `class` was read earlier in this object.
        if (!frame.keys.insert(key).second) {
            std::string field = frame.cls.empty() ? key : frame.cls + "." + key;
            std::string where = context();
            faults_.push_back({"line " + std::to_string(position_.tokenLine),
                               (where.empty() ? "" : where + ": ") +
                                   SceneDocument::shortened(field) +
                                   ": the same field is given twice"});
        }
        return true;
    }

    bool parse_error(std::size_t byte, const std::string& lastToken,
                     const nlohmann::detail::exception& error) {
        // The parser counts bytes from 1, so one is taken off to get the offset of the character
        // it stopped at.
        std::string where = "line " + lineAndColumn(text_, byte > 0 ? byte - 1 : 0);
        std::string place = context();
        if (!place.empty()) where += ": " + place;
        // 406 is the library's id for a number too large for a double, such as 1e999.
        if (error.id == 406)
            faults_.push_back(
                {where, "number " + SceneDocument::brief(lastToken) + " is out of range"});
        else
            faults_.push_back({where, "malformed JSON: " + syntaxMessage(error.what(), lastToken)});
        return false;
    }

private:
    // An object or array still being read. value points into the tree and stays valid because only
    // the innermost open container takes new entries: a parent cannot grow, and so move its
    // entries, until this frame is closed.
    struct Frame {
        Json* value;
        std::unordered_set<std::string> keys;
        std::string key, name, cls;
    };

    // The parser's own words, with the token it last read cut short.
    static std::string syntaxMessage(const std::string& what, const std::string& token) {
        auto from = what.find("syntax error");
        std::string message = from == std::string::npos ? what : what.substr(from);
        const std::string lastRead = "; last read: '";
        auto at = message.find(lastRead);
        // The token is cut out by its length, with 1 for the closing quote, because it may contain
        // quotes itself. A message too short to hold it is returned unchanged.
        if (at == std::string::npos || message.size() < at + lastRead.size() + token.size() + 1)
            return message;
        std::string after = message.substr(at + lastRead.size() + token.size() + 1);
        return message.substr(0, at) + "; last read: " + SceneDocument::brief(token) + after;
    }

    void noteNameOrClass(const std::string& value) {
        // A string that is the root or an array entry has no key, so it cannot be a name or a
        // class.
        if (frames_.empty() || !frames_.back().value->is_object()) return;
        Frame& frame = frames_.back();
        if (frame.key == "name") frame.name = SceneDocument::shortened(value);
        if (frame.key == "class") frame.cls = SceneDocument::shortened(value);
    }

    // The object path so far, by the names read before this point.
    std::string context() const {
        // Frames without a name, such as arrays, are skipped: `Door` in an unnamed array inside
        // `Level` gives `Level/Door`.
        std::string path;
        for (const auto& f : frames_)
            if (!f.name.empty()) path += (path.empty() ? "" : "/") + f.name;
        return path;
    }

    Json* put(Json value) {
        // Each value adds exactly one line, a container before its contents. walk counts on this
        // order.
        lines_.push_back(position_.tokenLine);
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *frames_.back().value;
        if (parent.is_array()) {
            auto& array = *parent.get_ptr<Json::array_t*>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // Duplicate keys are kept side by side: the file fails for them anyway, and every
        // value keeps its place for the line count.
        auto& object = *parent.get_ptr<Json::object_t*>();
        object.emplace_back(frames_.back().key, std::move(value));
        return &object.back().second;
    }

    bool open(Json empty) {
        // Tested before put, so a refused container leaves neither a value nor a line behind. The
        // limit also bounds the recursion of walk and briefInto on a parsed tree.
        if (frames_.size() >= SceneDocument::kDeepestNesting) {
            std::string place = context();
            faults_.push_back({"line " + std::to_string(position_.tokenLine) +
                                   (place.empty() ? "" : ": " + place),
                               "nested deeper than " +
                                   std::to_string(SceneDocument::kDeepestNesting) + " levels"});
            return false;
        }
        Json* value = put(std::move(empty));
        frames_.push_back({value, {}, {}, {}, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<uint32_t>& lines_;
    const ReadPosition& position_;
    const std::string& text_;
    std::vector<SceneDocument::Fault>& faults_;
    std::vector<Frame> frames_;
};

// out is shared by the whole recursion, so the room is used up by all levels together. It is
// tested only between entries, so the last one written can go past the limit.
void briefInto(const Json& value, std::string& out) {
    auto full = [&] { return out.size() > kBriefRoom; };
    switch (value.type()) {
        case Json::value_t::string:
            out += SceneDocument::brief(value.get_ref<const std::string&>());
            return;
        case Json::value_t::array:
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i) out += ',';
                // The comma is already written, so a cut list ends as `[1,2,...]`.
                if (full()) {
                    out += "...";
                    break;
                }
                briefInto(value[i], out);
            }
            out += ']';
            return;
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                if (full()) {
                    out += "...";
                    break;
                }
                out += SceneDocument::brief(key) + ':';
                briefInto(item, out);
            }
            out += '}';
            return;
        }
        default:
            out += value.dump();
    }
}

// Visits values in the order in which put noted their lines: in `[5,[6]]` the outer array is 0,
// the 5 is 1, the inner array is 2 and the 6 is 3.
void walk(const Json& value, size_t& index, const std::vector<uint32_t>& lines,
          std::unordered_map<const Json*, uint32_t>& wanted) {
    auto it = wanted.find(&value);
    if (it != wanted.end() && index < lines.size()) it->second = lines[index];
    // Advances for unwanted values too, or the later ones would get the wrong lines.
    ++index;
    if (value.is_array())
        for (const auto& item : value)
            walk(item, index, lines, wanted);
    else if (value.is_object())
        for (const auto& [key, item] : value.items())
            walk(item, index, lines, wanted);
}

}  // namespace

bool SceneDocument::parse(const std::string& text, std::vector<Fault>& faults) {
    size_t before = faults.size();
    // Drops the earlier tree, so pointers into it must not be used after this.
    root_ = nullptr;
    lines_.clear();
    ReadPosition position;
    TreeBuilder builder(root_, lines_, position, text, faults);
    CountingIterator first(text.data(), &position), last(text.data() + text.size(), &position);
    bool read = Json::sax_parse(first, last, &builder);
    // A repeated key adds a fault without stopping the parser, so read alone is not enough. Faults
    // that were in the list before the call do not count.
    return read && faults.size() == before;
}

std::unordered_map<const Json*, uint32_t> SceneDocument::linesOf(
    const std::vector<const Json*>& values) const {
    std::unordered_map<const Json*, uint32_t> wanted;
    for (const Json* v : values)
        wanted.emplace(v, 0);
    size_t index = 0;
    // One walk over the whole tree serves all the values, so ask for them together rather than one
    // by one.
    if (!wanted.empty()) walk(root_, index, lines_, wanted);
    return wanted;
}

std::string SceneDocument::brief(const Json& value) {
    std::string out;
    briefInto(value, out);
    return out;
}

size_t SceneDocument::excerptEnd(const std::string& text) {
    size_t cut = std::min(text.size(), kExcerptBytes);
    // Moves back off UTF-8 continuation bytes so that no character is split: if a three-byte
    // character starts at 39, the cut goes from 40 to 39.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

std::string SceneDocument::shortened(const std::string& text) {
    // The text is cut before it is escaped, so no escape is split, though the result can be longer
    // than the excerpt. The byte count given is that of the full text.
    if (text.size() <= kExcerptBytes) return PrintableText::of(text);
    return PrintableText::of(text.substr(0, excerptEnd(text))) + "... (" +
           std::to_string(text.size()) + " bytes)";
}

std::string SceneDocument::brief(const std::string& text) {
    auto quoted = [](const std::string& t) {
        // With replace, bytes that are not valid UTF-8 become a substitute character; by default
        // dump would throw on them.
        return Json(t).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (text.size() <= kExcerptBytes) return quoted(text);
    std::string head = quoted(text.substr(0, excerptEnd(text)));
    // Puts the dots inside the closing quote, which is the last character of head.
    head.insert(head.size() - 1, "...");
    return head + " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
