#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    virtual void Update() {}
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

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
