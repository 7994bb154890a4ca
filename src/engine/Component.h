#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;

// Base of every component. Steps are called by the engine:
//   Awake     once, when the object is first live (at scene load for objects live then)
//   OnEnable  each time the object becomes live; OnDisable each time it stops being live
//   Start     once, in the first frame the component is live, before its first Update
//   Update    every frame while live, at any time scale
//   OnDestroy when the component is destroyed with its object
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    virtual const ClassInfo& classInfo() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base step does nothing, and says so: the engine stops calling it.
    virtual void Update() { noFrameStep = true; }
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    bool isLive() const;

    // Delayed calls of one of this component's reflected methods by name, counted in game
    // time. They run whether or not the object is live and die with the component.
    void Invoke(const std::string& method, double delay);
    void InvokeRepeating(const std::string& method, double delay, double period);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Timed routines; the id can stop one of them early.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    // Engine bookkeeping.
    uint64_t id() const { return id_; }
    bool awoken = false;
    bool started = false;
    bool enabledState = false;  // OnEnable seen without a matching OnDisable
    bool noFrameStep = false;   // its class has no per-frame step of its own

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    uint64_t id_ = 0;
};

// The component as T when it is one, found by its class table rather than by the type
// names a dynamic_cast compares: for the lookups made every frame. T is final, so there is
// no subclass it could miss.
// A component class whose own table names it and that has no subclass: found by that
// table alone.
template <class T>
concept ExactlyTyped =
    std::is_final_v<T> && std::is_same_v<decltype(&T::describe), void (*)(ClassBuilder<T>&)>;

template <class T>
T* exactCast(Component* component) {
    static_assert(std::is_final_v<T>, "a class with subclasses needs dynamic_cast");
    if (!component || &component->classInfo() != &T::StaticClass()) return nullptr;
    return static_cast<T*>(component);
}

}  // namespace engine
