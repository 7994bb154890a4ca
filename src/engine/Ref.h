#pragma once

#include <memory>
#include <string>

#include "engine/MissingReference.h"

namespace engine {

// A field that names a scene object or component. It never dangles: once the target is
// destroyed the handle is empty, and using an empty handle is a missing reference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::shared_ptr<T> target) : target_(target) {}  // NOLINT: handles convert freely

    T& get() const {
        auto locked = target_.lock();
        if (!locked) throw MissingReference(name_.empty() ? "(unnamed)" : name_);
        return *locked;  // owners are released only at safe points between steps
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

    explicit operator bool() const { return !target_.expired(); }
    std::shared_ptr<T> lock() const { return target_.lock(); }
    void reset() { target_.reset(); }
    Ref& operator=(std::shared_ptr<T> target) {
        target_ = target;
        return *this;
    }
    bool operator==(const Ref& o) const {
        return !target_.owner_before(o.target_) && !o.target_.owner_before(target_);
    }

    // The field name reported when the handle is used empty; set by the reflection table.
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

private:
    std::weak_ptr<T> target_;
    std::string name_;
};

}  // namespace engine
