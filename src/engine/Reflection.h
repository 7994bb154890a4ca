/*
 * Gives each component class a table of its fields and methods by name, so that code holding only
 * a Component can read, set and call them. ClassBuilder fills a ClassInfo with closures that each
 * remember a member pointer; values cross as Value, through toValue on the way out and fromValue
 * on the way in. ENGINE_REFLECT builds the table on the first call of StaticClass and hands it out
 * const from then on. The closures cast the component down without a check, so an entry may be
 * used only with an instance of the class it describes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Colour.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class GameObject;

// kindOf derives the kind from the member's C++ type, and enumField sets Enum itself. Neither
// yields Bindings or Custom, so fields of those kinds come in through ClassBuilder::custom.
enum class FieldKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Colour,
    Enum,
    Object,
    Component,
    Bindings,
    Custom
};

// One value read from or written to a reflected field. Enumerations travel as their index;
// references as the object or component they name (empty when unset or gone).
using Value = std::variant<std::monostate, int32_t, float, double, bool, std::string,
                           std::shared_ptr<GameObject>, std::shared_ptr<Component>>;

// One entry of the table. The closures take the component and then an entry index, which fields
// that are not arrays ignore. A closure that does not apply is left empty, so test size, resize
// and nameRefs before calling them.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string refClass;                // Component refs: the class of the target
    std::vector<std::string> enumNames;  // Enum: the names by index
    bool isStatic = false;
    bool isArray = false;
    // Arrays: entries addressed by index; `size` tells how many there are now, `resize`
    // (vectors only) makes room before scene data fills them.
    std::function<size_t(Component*)> size;
    std::function<void(Component*, size_t)> resize;
    std::function<Value(Component*, size_t)> get;
    std::function<void(Component*, size_t, const Value&)> set;
    // Gives every reference of a new instance its field name for fault reports.
    std::function<void(Component*)> nameRefs;
};

enum class ArgKind { None, Int, String };

// The closures made by ClassBuilder::method read i or s without looking at kind, so the caller has
// to fill the part that MethodInfo::arg asks for; otherwise the method receives 0 or an empty
// text.
struct MethodArg {
    ArgKind kind = ArgKind::None;
    int32_t i = 0;
    std::string s;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

// The table of one class. Adding an entry can move those already in the vector, so pointers to a
// FieldInfo or MethodInfo are to be kept only once the class has been fully described.
class ClassInfo {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    ClassInfo(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::shared_ptr<Component> create() const;
    const FieldInfo* field(const std::string& name) const;
    const MethodInfo* method(const std::string& name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    void addField(FieldInfo info) { fields_.push_back(std::move(info)); }
    void addMethod(MethodInfo info) { methods_.push_back(std::move(info)); }

private:
    std::string name_;
    Factory factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

namespace detail {

// Tells at compile time whether a field is a Ref, and gives the class it refers to as Target.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// The match is on the exact type: an int64_t member, for one, is rejected by the compiler rather
// than narrowed to Int.
template <class T>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<T, int32_t>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<T, Colour>)
        return FieldKind::Colour;
    else if constexpr (IsRef<T>::value) {
        if constexpr (std::is_same_v<typename IsRef<T>::Target, GameObject>)
            return FieldKind::Object;
        else
            return FieldKind::Component;
    } else {
        // The condition depends on T, so it fails only when this branch is really instantiated; a
        // plain false could stop the build for supported types too.
        static_assert(sizeof(T) == 0, "unsupported reflected field type");
    }
}

// The class name by which the target of a component reference is looked up on its object. It is
// empty for plain values and for references to a GameObject, which need no lookup.
template <class T>
std::string refClassOf() {
    if constexpr (IsRef<T>::value) {
        if constexpr (!std::is_same_v<typename IsRef<T>::Target, GameObject>)
            return IsRef<T>::Target::ClassName;
    }
    return {};
}

// An unset or expired reference comes out as monostate. A live one is locked, so the returned
// Value keeps the target alive for as long as it exists.
template <class T>
Value toValue(const T& v) {
    if constexpr (IsRef<T>::value) {
        auto p = v.lock();
        if (!p) return std::monostate{};
        // Value has a single alternative for all component classes, so the pointer is widened to
        // Component here; fromValue narrows it again.
        if constexpr (std::is_same_v<typename IsRef<T>::Target, GameObject>)
            return p;
        else
            return std::static_pointer_cast<Component>(p);
    } else if constexpr (std::is_same_v<T, Colour>) {
        // Colours have no alternative of their own and travel as text, which is why fromValue
        // expects a string for them.
        return v.hex();
    } else {
        return v;
    }
}

// Stores v if it holds an alternative the field accepts. Otherwise a plain field keeps its old
// value, while a reference is emptied; that is how monostate unsets a reference.
template <class T>
void fromValue(T& out, const Value& v) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, GameObject>) {
            auto* p = std::get_if<std::shared_ptr<GameObject>>(&v);
            out = p ? *p : nullptr;
        } else {
            auto* p = std::get_if<std::shared_ptr<Component>>(&v);
            // The dynamic cast yields null for a component of another class, so the reference ends
            // up empty instead of pointing to the wrong type.
            out = p ? std::dynamic_pointer_cast<Target>(*p) : nullptr;
        }
    } else if constexpr (std::is_same_v<T, Colour>) {
        if (auto* text = std::get_if<std::string>(&v)) Colour::parse(*text, out);
    } else if constexpr (std::is_same_v<T, float>) {
        // Whole numbers and doubles are accepted as well. Above 2^24 a float cannot hold every
        // integer: 16777217 is stored as 16777216.
        if (auto* d = std::get_if<double>(&v))
            out = static_cast<float>(*d);
        else if (auto* i = std::get_if<int32_t>(&v))
            out = static_cast<float>(*i);
        else if (auto* f = std::get_if<float>(&v))
            out = *f;
    } else if constexpr (std::is_same_v<T, double>) {
        // All three number types fit in a double without loss.
        if (auto* f = std::get_if<float>(&v))
            out = *f;
        else if (auto* i = std::get_if<int32_t>(&v))
            out = *i;
        else if (auto* d = std::get_if<double>(&v))
            out = *d;
    } else {
        // There is no conversion here: a double offered to an int32_t field leaves the field as it
        // was.
        if (auto* p = std::get_if<T>(&v)) out = *p;
    }
}

// Does nothing for plain values, so callers can use it on a field of any supported type.
template <class T>
void nameRef(T& field, const std::string& name) {
    if constexpr (IsRef<T>::value) field.setName(name);
}

// Separates vectors, which can be resized, from std::array, whose length is fixed. Both traits
// give the entry type as Element.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {
    using Element = T;
};

}  // namespace detail

// Describes one component class: `r.field("enemyKilled", &GameManager::enemyKilled)`.
template <class C>
class ClassBuilder {
public:
    // Only a reference is kept, so info must outlive the builder.
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // An instance field of a plain or reference type.
    template <class T>
    ClassBuilder& field(const std::string& name, T C::*member) {
        FieldInfo f = scalar<T>(name);
        // The closures capture the member pointer and not the builder, so they go on working after
        // the builder is gone and in copies of the ClassInfo.
        f.get = [member](Component* c, size_t) { return detail::toValue(self(c)->*member); };
        f.set = [member](Component* c, size_t, const Value& v) {
            detail::fromValue(self(c)->*member, v);
        };
        f.nameRefs = [member, name](Component* c) { detail::nameRef(self(c)->*member, name); };
        info_.addField(std::move(f));
        return *this;
    }

    // A static field: one copy for the whole program.
    template <class T>
    ClassBuilder& field(const std::string& name, T* variable) {
        FieldInfo f = scalar<T>(name);
        // nameRefs stays empty for a static field: naming the references of a new instance must
        // not replace the name given below.
        f.isStatic = true;
        // A static reference is named once, when its class is described, so a missing
        // singleton is reported as "GameManager.instance".
        detail::nameRef(*variable, info_.name() + "." + name);
        // The component is ignored, so a caller without an instance may pass null.
        f.get = [variable](Component*, size_t) { return detail::toValue(*variable); };
        f.set = [variable](Component*, size_t, const Value& v) { detail::fromValue(*variable, v); };
        info_.addField(std::move(f));
        return *this;
    }

    // An enumeration, read and written by the names given in enumerator order.
    template <class E>
    ClassBuilder& enumField(const std::string& name, E C::*member, std::vector<std::string> names) {
        // Filled by hand because scalar would call kindOf, which does not compile for an
        // enumeration.
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Enum;
        f.enumNames = std::move(names);
        // The enumerator's numeric value serves as the index into enumNames, so the names fit only
        // an enumeration that counts up from 0 without gaps.
        f.get = [member](Component* c, size_t) {
            return Value(static_cast<int32_t>(self(c)->*member));
        };
        f.set = [member](Component* c, size_t, const Value& v) {
            if (auto* i = std::get_if<int32_t>(&v)) self(c)->*member = static_cast<E>(*i);
        };
        info_.addField(std::move(f));
        return *this;
    }

    // An array or vector field, addressed as `name[I]`; with `entryNames` every entry is
    // also a field of its own (`LevelEnvTwentyOne` is entry 20 of the environments).
    template <class A>
    ClassBuilder& array(const std::string& name, A C::*member,
                        const std::vector<std::string>& entryNames = {}) {
        using T = typename ElementOf<A>::type;
        // kind and refClass describe one entry, not the container.
        FieldInfo f = scalar<T>(name);
        f.isArray = true;
        f.size = [member](Component* c) { return (self(c)->*member).size(); };
        // A std::array leaves resize empty, and that is how a caller can tell that its length is
        // fixed.
        if constexpr (detail::IsVector<A>::value)
            f.resize = [member](Component* c, size_t n) { (self(c)->*member).resize(n); };
        // An index past the end reads as an empty Value.
        f.get = [member](Component* c, size_t i) {
            auto& a = self(c)->*member;
            return i < a.size() ? detail::toValue(a[i]) : Value{};
        };
        f.set = [member](Component* c, size_t i, const Value& v) {
            auto& a = self(c)->*member;
            // Writing past the end changes nothing, so a vector has to be given its size through
            // resize before its entries are set by index.
            if (i < a.size()) detail::fromValue(a[i], v);
        };
        f.nameRefs = [member, name, entryNames](Component* c) {
            // Only references keep a name: entries of plain values need none made for them.
            if constexpr (!detail::IsRef<T>::value) return;
            auto& a = self(c)->*member;
            // Covers the entries present now; those added by a later resize stay unnamed until
            // this runs again. With a single entry name given, entry 0 takes that name and entry 1
            // of `doors` is called `doors[1]`.
            for (size_t i = 0; i < a.size(); ++i)
                detail::nameRef(a[i], i < entryNames.size() ? entryNames[i]
                                                            : name + "[" + std::to_string(i) + "]");
        };
        info_.addField(std::move(f));
        // Each named entry becomes an ordinary field whose closures hold their own i and ignore
        // the index passed in. It has no nameRefs, as the array's own field already names the
        // entries.
        for (size_t i = 0; i < entryNames.size(); ++i) {
            FieldInfo e = scalar<T>(entryNames[i]);
            e.get = [member, i](Component* c, size_t) {
                auto& a = self(c)->*member;
                return i < a.size() ? detail::toValue(a[i]) : Value{};
            };
            e.set = [member, i](Component* c, size_t, const Value& v) {
                auto& a = self(c)->*member;
                // A named entry makes its own room: setting entry 20 of an empty vector grows it
                // to 21, and the 20 before it get default values. A std::array cannot grow, so
                // there the bounds test below decides.
                if constexpr (detail::IsVector<A>::value)
                    if (a.size() <= i) a.resize(i + 1);
                if (i < a.size()) detail::fromValue(a[i], v);
            };
            info_.addField(std::move(e));
        }
        return *this;
    }

    // A field the class reads and writes itself (button bindings and the like).
    ClassBuilder& custom(FieldInfo f) {
        // The entry is stored as given, so its kind and every closure that will be called must
        // already be set.
        info_.addField(std::move(f));
        return *this;
    }

    // The signature of fn selects the overload and with it the ArgKind: no parameter, an int or a
    // text.
    ClassBuilder& method(const std::string& name, void (C::*fn)()) {
        info_.addMethod({name, ArgKind::None,
                         [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (C::*fn)(int)) {
        info_.addMethod({name, ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                             (static_cast<C&>(c).*fn)(a.i);
                         }});
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (C::*fn)(const std::string&)) {
        info_.addMethod({name, ArgKind::String, [fn](Component& c, const MethodArg& a) {
                             (static_cast<C&>(c).*fn)(a.s);
                         }});
        return *this;
    }

private:
    // The trait is chosen first and Element is taken only from the chosen one, because the other
    // has no such member. A type that is neither vector nor std::array does not compile.
    template <class A>
    struct ElementOf {
        using type = typename std::conditional_t<detail::IsVector<A>::value, detail::IsVector<A>,
                                                 detail::IsStdArray<A>>::Element;
    };

    // An unchecked downcast: c must really be a C. SceneAssembly makes sure of this by testing
    // that the field belongs to the component's own table.
    static C* self(Component* c) { return static_cast<C*>(c); }

    // The part that instance fields, static fields, arrays and named entries have in common; the
    // caller adds the closures.
    template <class T>
    FieldInfo scalar(const std::string& name) {
        FieldInfo f;
        f.name = name;
        f.kind = detail::kindOf<T>();
        f.refClass = detail::refClassOf<T>();
        return f;
    }

    ClassInfo& info_;
};

}  // namespace engine

// Inside a component class: declares its reflection table.
#define ENGINE_COMPONENT(Cls)                               \
public:                                                     \
    static constexpr const char* ClassName = #Cls;          \
    static const ::engine::ClassInfo& StaticClass();        \
    const ::engine::ClassInfo& classInfo() const override { \
        return StaticClass();                               \
    }                                                       \
    static void describe(::engine::ClassBuilder<Cls>& r);

// In the class's .cpp file, followed by the body that fills the table through `r`.
#define ENGINE_REFLECT(Cls)                                                      \
    const ::engine::ClassInfo& Cls::StaticClass() {                              \
        static const ::engine::ClassInfo info = [] {                             \
            ::engine::ClassInfo i(#Cls, [] { return std::make_shared<Cls>(); }); \
            ::engine::ClassBuilder<Cls> b(i);                                    \
            Cls::describe(b);                                                    \
            return i;                                                            \
        }();                                                                     \
        return info;                                                             \
    }                                                                            \
    void Cls::describe([[maybe_unused]] ::engine::ClassBuilder<Cls>& r)
