#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {

// A query of `expect` and `print`: its name ("text", "count", ...) and its arguments.
struct Query {
    std::string name;
    std::vector<std::string> args;
};

// One parsed script line. The parser has checked its shape; what it names (scenes,
// classes, objects) is checked when it runs. Arguments are kept by key: see
// CommandTable.h for the keys of every command.
struct Command {
    int line = 0;
    std::string name;  // "frames", "device net", "ads fill", "set field", "kill", "expect", ...
    std::map<std::string, std::string> words;
    std::map<std::string, double> numbers;
    std::set<std::string> flags;
    Query query;                        // expect and print
    std::vector<std::string> expected;  // expect: the value as written, one or more tokens

    bool has(const std::string& key) const {
        return words.count(key) != 0 || numbers.count(key) != 0;
    }
    const std::string& word(const std::string& key) const {
        auto it = words.find(key);
        if (it == words.end()) throw std::logic_error(name + " has no argument \"" + key + "\"");
        return it->second;
    }
    double number(const std::string& key) const {
        auto it = numbers.find(key);
        if (it == numbers.end()) throw std::logic_error(name + " has no number \"" + key + "\"");
        return it->second;
    }
    bool flag(const std::string& key) const { return flags.count(key) != 0; }
};

}  // namespace runner
