#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace platform {

class Behaviour;
class SceneObject;
class Template;

/// A 32-bit mask of collision layers.
struct LayerMask {
    std::uint32_t value = 0;
    [[nodiscard]] constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
};

/// A template to copy, shared by every field that names it.
using TemplateRef = std::shared_ptr<const Template>;

/// The one argument of an operation reached by name (none, int, float, bool, string or object).
using OpArg = std::variant<std::monostate, int, float, bool, std::string, SceneObject*>;
enum class ArgKind { None, Int, Float, Bool, String, Object };
[[nodiscard]] std::string_view ArgKindName(ArgKind kind);

/// What a designer field holds; loaders switch on it.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    LayerMask,
    Enum,
    ObjectRef,     ///< Ref<SceneObject>
    BehaviourRef,  ///< Ref<SomeBehaviour>
    Template,      ///< TemplateRef
    Sprite,
    AudioClip,
    AnimController,  ///< resource handles of the render, audio and anim rooms
    Array,           ///< std::vector of one of the above
    Custom,
};

/// Maps a field's C++ type to its kind. Rooms that own resource handle types specialise it.
template <class T, class Enable = void>
struct FieldTraits {
    static constexpr FieldKind kind = FieldKind::Custom;
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<LayerMask> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
};
template <>
struct FieldTraits<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
};

/// Type-erased access to one designer field of a behaviour class.
struct FieldDesc {
    std::string name;
    FieldKind kind = FieldKind::Custom;
    std::type_index type = typeid(void);
    /// The field inside a behaviour of the owning class.
    std::function<void*(Behaviour&)> address;
    /// Enum fields: the names in value order (value = index unless `enumValues` is given).
    std::vector<std::string> enumNames;
    std::vector<int> enumValues;
    std::function<void(void* field, int value)> setEnum;
    std::function<int(const void* field)> getEnum;
    /// BehaviourRef fields (and arrays of them): points the Ref at the matching behaviour on
    /// `target`; false when `target` carries none.
    std::function<bool(void* field, SceneObject* target)> assignRef;
    /// Array fields: the element's kind and type, and access to the vector.
    FieldKind elementKind = FieldKind::Custom;
    std::type_index elementType = typeid(void);
    std::function<std::size_t(const void* field)> arraySize;
    std::function<void(void* field, std::size_t size)> arrayResize;
    std::function<void*(void* field, std::size_t index)> arrayElement;
};

/// One operation reachable by name (messages, scheduled calls, animation events, button bindings).
struct OpDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
};

/// Everything the engine knows about one behaviour class.
struct TypeDesc {
    std::string name;
    std::type_index type = typeid(void);
    /// Lower runs earlier within every hook; ties run in creation order.
    int priority = 0;
    std::function<std::unique_ptr<Behaviour>()> create;  ///< null for abstract classes
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    const TypeDesc* base = nullptr;

    /// Searches this class and then its registered bases.
    [[nodiscard]] const OpDesc* FindOp(std::string_view opName) const;
    [[nodiscard]] const FieldDesc* FindField(std::string_view fieldName) const;
    /// Every field of this class and its bases, bases first.
    [[nodiscard]] std::vector<const FieldDesc*> AllFields() const;
};

/// Converts an argument to what an operation takes: int and float convert to each other; anything
/// else must match. Returns false (and leaves `out`) when it cannot.
[[nodiscard]] bool ConvertArg(const OpArg& in, ArgKind want, OpArg& out);

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgOf<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class M>
FieldKind KindOf() {
    if constexpr (IsRef<M>::value && !std::is_same_v<M, Ref<SceneObject>>) {
        return FieldKind::BehaviourRef;
    } else {
        return FieldTraits<M>::kind;
    }
}

void* BehaviourOnObject(SceneObject* target, const std::function<bool(Behaviour*)>& match);

template <class M>
void FillRefAssign(FieldDesc& f) {
    if constexpr (IsRef<M>::value && !std::is_same_v<M, Ref<SceneObject>>) {
        using Target = typename IsRef<M>::Target;
        f.assignRef = [](void* field, SceneObject* target) {
            auto* found = static_cast<Behaviour*>(
                BehaviourOnObject(target, [](Behaviour* b) { return dynamic_cast<Target*>(b) != nullptr; }));
            if (!found) return false;
            static_cast<M*>(field)->Reset(dynamic_cast<Target*>(found));
            return true;
        };
    } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
        f.assignRef = [](void* field, SceneObject* target) {
            static_cast<M*>(field)->Reset(target);
            return true;
        };
    }
}

template <class M>
void FillEnum(FieldDesc& f) {
    if constexpr (std::is_enum_v<M>) {
        f.setEnum = [](void* field, int v) { *static_cast<M*>(field) = static_cast<M>(v); };
        f.getEnum = [](const void* field) { return static_cast<int>(*static_cast<const M*>(field)); };
    }
}
}  // namespace detail

/// Declares one behaviour class: `static void Describe(TypeInfo<T>& type)` on the class calls these.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& desc) : m_desc(desc) {}

    /// Lower runs earlier within every hook.
    TypeInfo& Priority(int priority) {
        m_desc.priority = priority;
        return *this;
    }

    /// A designer field. Enumerations take their names in value order: Field("type", &T::type, {"Coin",
    /// "Dart"}).
    template <class C, class M>
    TypeInfo& Field(std::string name, M C::*member, std::vector<std::string> enumNames = {}) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to this class or a base");
        return AddField<M>(
            std::move(name), [member](Behaviour& b) -> void* { return &(static_cast<T&>(b).*member); },
            std::move(enumNames));
    }
    /// An enumeration whose values are not 0, 1, 2, ...: `enumValues[i]` is the value of `enumNames[i]`.
    template <class C, class M>
    TypeInfo& Field(std::string name, M C::*member, std::vector<std::string> enumNames,
                    std::vector<int> enumValues) {
        Field(std::move(name), member, std::move(enumNames));
        m_desc.fields.back().enumValues = std::move(enumValues);
        return *this;
    }

    /// A designer field inside a plain struct member of the class: Field("lockMessageText",
    /// &T::lockMessage, &Message::text) gives designers one name per part of the struct.
    template <class C, class S, class M>
    TypeInfo& Field(std::string name, S C::*outer, M S::*inner, std::vector<std::string> enumNames = {}) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to this class or a base");
        return AddField<M>(
            std::move(name),
            [outer, inner](Behaviour& b) -> void* { return &((static_cast<T&>(b).*outer).*inner); },
            std::move(enumNames));
    }

private:
    template <class M>
    TypeInfo& AddField(std::string name, std::function<void*(Behaviour&)> address,
                       std::vector<std::string> enumNames) {
        FieldDesc f;
        f.name = std::move(name);
        f.type = typeid(M);
        f.kind = detail::KindOf<M>();
        f.address = std::move(address);
        f.enumNames = std::move(enumNames);
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            f.kind = FieldKind::Array;
            f.elementKind = detail::KindOf<E>();
            f.elementType = typeid(E);
            f.arraySize = [](const void* v) { return static_cast<const M*>(v)->size(); };
            f.arrayResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
            f.arrayElement = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
            detail::FillRefAssign<E>(f);
            detail::FillEnum<E>(f);
        } else {
            detail::FillRefAssign<M>(f);
            detail::FillEnum<M>(f);
        }
        m_desc.fields.push_back(std::move(f));
        return *this;
    }

public:
    /// An operation reachable by name, with no argument or one int, float, bool, string or object.
    template <class C>
    TypeInfo& Op(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        m_desc.ops.push_back({std::move(name), ArgKind::None,
                              [method](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*method)(); }});
        return *this;
    }
    template <class C, class A>
    TypeInfo& Op(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        m_desc.ops.push_back(
            {std::move(name), detail::ArgOf<Plain>::kind,
             [method](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*method)(std::get<Plain>(a)); }});
        return *this;
    }

private:
    TypeDesc& m_desc;
};

/// Every behaviour class the engine can create by name. Filled once at start-up by each folder's
/// registration table, then read-only.
class TypeRegistry {
public:
    /// Registers T under `name`. T may declare `static void Describe(TypeInfo<T>&)`. With `Base`,
    /// operations and fields of the already registered base class are inherited.
    template <class T, class Base = void>
    TypeDesc& Register(std::string name) {
        auto desc = std::make_unique<TypeDesc>();
        desc->name = std::move(name);
        desc->type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            desc->create = [] { return std::unique_ptr<Behaviour>(new T()); };
        }
        if constexpr (!std::is_void_v<Base>) {
            desc->base = Find(typeid(Base));
            if (desc->base) desc->priority = desc->base->priority;
        }
        if constexpr (requires(TypeInfo<T> & info) { T::Describe(info); }) {
            TypeInfo<T> info(*desc);
            T::Describe(info);
        }
        return Add(std::move(desc));
    }

    [[nodiscard]] const TypeDesc* Find(std::string_view name) const;
    [[nodiscard]] const TypeDesc* Find(std::type_index type) const;
    /// The description of an unregistered class: its C++ name, no fields, no operations.
    [[nodiscard]] const TypeDesc& FindOrAnonymous(std::type_index type);
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    TypeDesc& Add(std::unique_ptr<TypeDesc> desc);
    std::vector<std::unique_ptr<TypeDesc>> m_types;
    std::map<std::string, TypeDesc*, std::less<>> m_byName;
    std::unordered_map<std::type_index, TypeDesc*> m_byType;
};

}  // namespace platform
