/*
 * Keeps the tree of objects with their shown flags, local transforms and components. World
 * positions and rotations are not stored but worked out from the chain of parents when asked for,
 * and the setters turn world values back into local ones. Changes to flags, children and
 * components reach the Engine only for objects in the world, so a tree can be built outside it
 * without running steps.
 */
#include "engine/GameObject.h"

#include <array>

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->shown_) return false;
    return true;
}

void GameObject::SetActive(bool shown) {
    if (shown == shown_) return;
    // Has to be read before the flag changes: the engine compares it with the new state to decide
    // which steps are due.
    bool wasLive = activeInHierarchy();
    shown_ = shown;
    static uint64_t lastStamp = 0;  // main thread only, as every scene change
    // A higher stamp means shown later. Hiding, or showing what is already shown, leaves it as it
    // was.
    if (shown) shownStamp_ = ++lastStamp;
    if (inWorld && Engine::exists()) Engine::get().onShownChanged(*this, wasLive);
}

std::shared_ptr<GameObject> GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

std::shared_ptr<GameObject> GameObject::findChild(const std::string& childName) const {
    // Looks at direct children only. A destroyed child stays in the list until the sweep, so it is
    // passed over in favour of a newer one with the same name.
    for (const auto& c : children_)
        if (c->name == childName && !c->destroyed) return c;
    return nullptr;
}

void GameObject::addChild(std::shared_ptr<GameObject> child) {
    child->parent_ = this;
    child->inWorld = inWorld;
    children_.push_back(std::move(child));
    if (inWorld && Engine::exists()) Engine::get().onChildAdded();
}

std::string GameObject::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

namespace {

Vec3 scaledBy(const Vec3& v, const Vec3& scale) {
    return {v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

// The chain from the root down to the object, for one walk down instead of a walk up from
// every level; false for a chain too deep for it.
constexpr size_t kMaxChain = 32;
bool chainOf(const GameObject& object, std::array<const GameObject*, kMaxChain>& chain,
             size_t& depth) {
    depth = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        // 32 levels fit. At 33 the callers work from the parent's world value instead, and the
        // parent's chain of 32 fits again.
        if (depth == kMaxChain) return false;
        chain[depth++] = o;
    }
    return true;
}

}  // namespace

// Both work from the root down with the very same steps as the definition (a child's
// world value from its parent's), so the results are the same to the last bit.
Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    std::array<const GameObject*, kMaxChain> chain;
    size_t depth;
    if (!chainOf(*this, chain, depth))
        return parent_->position() +
               parent_->rotation().rotate(scaledBy(localPosition, parent_->localScale));
    Vec3 position = chain[depth - 1]->localPosition;
    Quat rotation = chain[depth - 1]->localRotation;
    // Just the direct parent's scale counts; scales do not multiply down the chain. Without
    // rotation, a root at x 10 with scale 2 puts a child at local 1 on 12, and a grandchild at
    // local 1 under that child of scale 1 on 13, not 14.
    for (size_t i = depth - 1; i-- > 0;) {
        const GameObject* parent = chain[i + 1];
        position =
            position + rotation.rotate(scaledBy(chain[i]->localPosition, parent->localScale));
        // The object's own rotation does not move it, so the last level skips it.
        if (i > 0) rotation = (rotation * chain[i]->localRotation).normalized();
    }
    return position;
}

Quat GameObject::rotation() const {
    if (!parent_) return localRotation;
    std::array<const GameObject*, kMaxChain> chain;
    size_t depth;
    if (!chainOf(*this, chain, depth)) return (parent_->rotation() * localRotation).normalized();
    Quat rotation = chain[depth - 1]->localRotation;
    for (size_t i = depth - 1; i-- > 0;)
        rotation = (rotation * chain[i]->localRotation).normalized();
    return rotation;
}

void GameObject::setPosition(const Vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Undoes position() in reverse order: take off the parent's position, turn back, divide by its
    // scale. World 12 under a parent at 10 with scale 2 gives (12 - 10) / 2 = 1.
    Vec3 local = parent_->rotation().conjugate().rotate(world - parent_->position());
    // An axis scaled to 0 has no inverse; it keeps the undivided value rather than becoming
    // infinite or NaN.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
    localPosition = {safeDiv(local.x, parent_->localScale.x),
                     safeDiv(local.y, parent_->localScale.y),
                     safeDiv(local.z, parent_->localScale.z)};
}

void GameObject::setRotation(const Quat& world) {
    // World rotation is parent times local, so the parent's conjugate, its inverse at unit length,
    // goes on the left.
    localRotation = parent_ ? (parent_->rotation().conjugate() * world).normalized() : world;
}

void GameObject::rotateLocalY(float degrees) {
    // Multiplying on the right turns about the object's own Y axis. Normalizing keeps rounding
    // errors from building up over repeated turns.
    localRotation = (localRotation * Quat::axisAngle({0, 1, 0}, degrees)).normalized();
}

void GameObject::attach(std::shared_ptr<Component> component) {
    static uint64_t lastId = 0;  // objects are only built on the main thread
    component->owner_ = this;
    component->id_ = ++lastId;
    // Owner, id and list entry are in place before the engine is told, because Awake may run
    // inside onAttached().
    components_.push_back(component);
    if (inWorld && Engine::exists()) Engine::get().onAttached(*this, *component);
}

Component* GameObject::componentByClass(const std::string& className) const {
    // The name must match exactly; with several of one class, the first attached wins.
    for (const auto& c : components_)
        if (c->classInfo().name() == className) return c.get();
    return nullptr;
}

}  // namespace engine
