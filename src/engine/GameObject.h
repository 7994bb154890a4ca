#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A scene object: name, tag, layer, its own shown flag, a parent, children, a transform
// and components. It is live when it and all its parents are shown.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    // Shown flag. Changing it runs the on-shown / on-hidden steps of every component that
    // becomes live or stops being live, at once.
    bool activeSelf() const { return shown_; }
    bool activeInHierarchy() const;
    void SetActive(bool shown);
    // When the flag was last turned on, in the order of all such turns (0: shown since it
    // was built). Screens opened later draw over their siblings.
    uint64_t shownStamp() const { return shownStamp_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::shared_ptr<GameObject> child(size_t index) const;
    std::shared_ptr<GameObject> findChild(const std::string& childName) const;
    void addChild(std::shared_ptr<GameObject> child);
    // The names from the scene root down, joined by '/'.
    std::string path() const;

    // Transform. Local values are relative to the parent; world values are computed.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    // Turns about the object's own vertical axis, on top of its current orientation.
    void rotateLocalY(float degrees);
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }

    // Components, in the order they were added.
    template <class T>
    std::shared_ptr<T> addComponent() {
        auto c = std::make_shared<T>();
        attach(c);
        return c;
    }
    void attach(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Lookups made every frame: a final class is found by its class table, not by the
    // type names a dynamic_cast compares.
    template <class T>
    T* GetComponent() const {
        if constexpr (ExactlyTyped<T>) {
            for (const auto& c : components_)
                if (auto* t = exactCast<T>(c.get())) return t;
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetComponentShared() const {
        if constexpr (ExactlyTyped<T>) {
            for (const auto& c : components_)
                if (exactCast<T>(c.get())) return std::static_pointer_cast<T>(c);
        } else {
            for (const auto& c : components_)
                if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        }
        return nullptr;
    }
    // On this object, else on its descendants in scene order.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* componentByClass(const std::string& className) const;

    // Marked by the engine; destroyed objects are swept at the next safe point.
    bool destroyed = false;
    bool survives = false;
    bool inWorld = false;  // part of the engine's world (not a tree still being built)

private:
    friend class Engine;
    void propagateLive(bool wasLive);

    bool shown_ = true;
    uint64_t shownStamp_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
