#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Reflection.h"

namespace engine {

// Every component class that scene data may name, by its exact class name.
class ComponentRegistry {
public:
    void add(const ClassInfo& info) { classes_[info.name()] = &info; }
    template <class T>
    void add() {
        add(T::StaticClass());
    }
    const ClassInfo* find(const std::string& name) const {
        auto it = classes_.find(name);
        return it == classes_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, info] : classes_)
            out.push_back(name);
        return out;
    }

private:
    std::map<std::string, const ClassInfo*> classes_;
};

}  // namespace engine
