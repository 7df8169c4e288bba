/*
 * Turns a C++ type into a FieldType description that works on untyped addresses. FieldTypeOf leads
 * to FieldTypeHolder, which on first use lets MakeFieldType pick an implementation class and adds
 * the result to TypeRegistry. The implementations cast the addresses back to their own C++ type
 * without a check, so a caller must pass a value together with its own description. Lists,
 * dictionaries, optionals and shared pointers ask FieldTypeOf for their inner types while being
 * built, so those are registered first.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldType.h"
#include "engine/json/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class FieldVisitor;

// Describes a type that cannot carry its own `Fields` member. Specialise with either
//   static constexpr std::string_view NAME = "..."; static void Fields(T&, FieldVisitor&);   (a record)
// or
//   static std::unique_ptr<FieldType> Make();                                                (any form)
template <class T>
struct FieldTraits {};

// The maths value types are records of their components: {"x":1.0,"y":2.0,"z":3.0}.
template <>
struct FieldTraits<Vector2> {
    static constexpr std::string_view NAME = "Vector2";
    static void Fields(Vector2& value, FieldVisitor& v);
};
template <>
struct FieldTraits<Vector3> {
    static constexpr std::string_view NAME = "Vector3";
    static void Fields(Vector3& value, FieldVisitor& v);
};
template <>
struct FieldTraits<Vector4> {
    static constexpr std::string_view NAME = "Vector4";
    static void Fields(Vector4& value, FieldVisitor& v);
};
template <>
struct FieldTraits<Quaternion> {
    static constexpr std::string_view NAME = "Quaternion";
    static void Fields(Quaternion& value, FieldVisitor& v);
};
template <>
struct FieldTraits<Color> {
    static constexpr std::string_view NAME = "Color";
    static void Fields(Color& value, FieldVisitor& v);
};

// The one description of T. Types usable as fields:
// - bool, integers up to 32 bits unsigned / 64 bits signed, float, double, std::string, engine::DateTime;
// - enums (names from ENGINE_ENUM_NAMES; an enum without names reads and writes numbers only);
// - records: classes with `void Fields(FieldVisitor&)` listing their members; their stable name comes from
//   ENGINE_TYPE_NAME / ENGINE_REGISTER_TYPE_NAME, or `static std::string FieldTypeName()` for templates;
// - std::vector<T>, std::map / std::unordered_map / tsl::ordered_map with text, enum or integer keys,
//   std::optional<T>, std::shared_ptr<T> (any registered derived class of a polymorphic T);
// - engine::Ref<T> to scene objects and components (filled by templates), engine::LayerMask;
// - the engine's maths types (FieldTraits specialisations in MathFields.h).
template <class T>
const FieldType& FieldTypeOf();

// Registers Derived as a class that pointers to each of Bases may hold (for "$type" decoding).
// Use at namespace scope in the header of Derived.
#define ENGINE_REGISTER_DERIVED(Derived, ...)                              \
    [[maybe_unused]] inline const bool engineRegisteredDerived_##Derived = \
        ::engine::json_detail::RegisterDerived<Derived, __VA_ARGS__>()

namespace json_detail {

std::string DemangledName(const std::type_info& info);

// These flags are false by default and a partial specialisation turns them on for one template
// family. They match unqualified types, which is what MakeFieldType receives because FieldTypeOf
// strips const beforehand.
template <class T>
constexpr bool IS_VECTOR = false;
template <class T, class A>
constexpr bool IS_VECTOR<std::vector<T, A>> = true;

template <class T>
constexpr bool IS_OPTIONAL = false;
template <class T>
constexpr bool IS_OPTIONAL<std::optional<T>> = true;

template <class T>
constexpr bool IS_SHARED_PTR = false;
template <class T>
constexpr bool IS_SHARED_PTR<std::shared_ptr<T>> = true;

template <class T>
constexpr bool IS_REF = false;
template <class T>
constexpr bool IS_REF<Ref<T>> = true;

// Left without a definition, so asking for the target of anything but a Ref does not compile.
template <class R>
struct RefTarget;
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
};

// Name of the dictionary class: insertion-ordered maps are "Dictionary", the others say what they are.
template <class T>
constexpr std::string_view MAP_NAME = {};
// The empty default above also serves as the "not a dictionary" answer in MakeFieldType. R...
// takes in the remaining parameters, so maps with their own hash, comparison or allocator match
// too.
template <class K, class V, class... R>
constexpr std::string_view MAP_NAME<tsl::ordered_map<K, V, R...>> = "Dictionary";
template <class K, class V, class... R>
constexpr std::string_view MAP_NAME<std::map<K, V, R...>> = "SortedDictionary";
template <class K, class V, class... R>
constexpr std::string_view MAP_NAME<std::unordered_map<K, V, R...>> = "HashDictionary";

// Holds when the call compiles on a mutable object, so an inherited Fields counts as well.
template <class T>
concept HasMemberFields = requires(T& value, FieldVisitor& visitor) {
    value.Fields(visitor);
};
template <class T>
concept HasTraitsFields = requires(T& value, FieldVisitor& visitor) {
    FieldTraits<T>::Fields(value, visitor);
};
// Tested first in MakeFieldType, so a Make function overrides whatever description the type would
// otherwise get.
template <class T>
concept HasTraitsMake = requires {
    FieldTraits<T>::Make();
};
// Polymorphic classes without fields (interfaces) are records too, so pointers to them can hold
// their registered implementations.
template <class T>
concept IsRecord = (HasMemberFields<T> || HasTraitsFields<T> || std::is_polymorphic_v<T>)&&std::is_class_v<T>;

// Returns null for a class that is abstract or has no default constructor; FieldCopier then shares
// the object instead of copying it. The shared_ptr<void> still remembers how to destroy a T, so
// the caller can drop it without knowing the class.
template <class T>
std::shared_ptr<void> CreateValue() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        return std::make_shared<T>();
    } else {
        return nullptr;
    }
}

// The stable name of a record, or nothing (messages then use the compiler's name).
template <class T>
std::optional<std::string> RecordName() {
    // The first source found wins: the NAME of the traits, then the registered type name, then the
    // class's own FieldTypeName.
    if constexpr (requires { FieldTraits<T>::NAME; }) {
        return std::string(FieldTraits<T>::NAME);
    } else if constexpr (HasTypeName<T>) {
        return std::string(TypeName<T>());
    } else if constexpr (requires {
                             { T::FieldTypeName() } -> std::convertible_to<std::string>;
                         }) {
        return std::string(T::FieldTypeName());
    } else {
        return std::nullopt;
    }
}

// Shared implementation of every kind: identity and creation.
template <class T, class Base>
class Impl : public Base {
public:
    // `stable` is false for a name that came from the compiler. Containers hand on the answer of
    // their inner types, so a list of unnamed records is not stable either.
    explicit Impl(FieldKind kind, std::string name, bool stable = true)
        : Base(kind, std::move(name), std::type_index(typeid(T)), stable) {}
    std::shared_ptr<void> Create() const override { return CreateValue<T>(); }
    // Plain assignment of the whole value, so a shared_ptr copied this way shares its object.
    // Returns false and leaves `to` alone when T cannot be assigned.
    bool Copy(const void* from, void* to) const override {
        if constexpr (std::is_copy_assignable_v<T>) {
            *static_cast<T*>(to) = *static_cast<const T*>(from);
            return true;
        } else {
            return false;
        }
    }
};

template <class T>
class BoolImpl final : public Impl<T, BoolFieldType> {
public:
    BoolImpl() : Impl<T, BoolFieldType>(FieldKind::Bool, "Boolean") {}
};

template <class T>
class StringImpl final : public Impl<T, StringFieldType> {
public:
    StringImpl() : Impl<T, StringFieldType>(FieldKind::String, "String") {}
};

// The name follows size and signedness, not the spelling of the type, so two C++ types of equal
// width get the same name. The last branch needs no unsigned case because IntImpl rejects unsigned
// 64-bit types.
template <class T>
constexpr std::string_view IntName() {
    if constexpr (sizeof(T) == 1) {
        return std::is_signed_v<T> ? "SByte" : "Byte";
    } else if constexpr (sizeof(T) == 2) {
        return std::is_signed_v<T> ? "Int16" : "UInt16";
    } else if constexpr (sizeof(T) == 4) {
        return std::is_signed_v<T> ? "Int32" : "UInt32";
    } else {
        return "Int64";
    }
}

template <class T>
class IntImpl final : public Impl<T, IntFieldType> {
    // Values pass through std::int64_t, which cannot hold the upper half of the unsigned 64-bit
    // range.
    static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "64-bit unsigned fields are not supported");

public:
    IntImpl() : Impl<T, IntFieldType>(FieldKind::Int, std::string(IntName<T>())) {}
    std::int64_t Get(const void* value) const override {
        return static_cast<std::int64_t>(*static_cast<const T*>(value));
    }
    // in_range compares true values without sign conversion: for std::uint8_t both -1 and 300 are
    // refused, and the field keeps its old value.
    bool Set(void* value, std::int64_t number) const override {
        if (!std::in_range<T>(number)) {
            return false;
        }
        *static_cast<T*>(value) = static_cast<T>(number);
        return true;
    }
};

double WidenFloatValue(float value);
bool NarrowToFloat(double value, float& out);

template <class T>
class FloatImpl final : public Impl<T, FloatFieldType> {
public:
    FloatImpl() : Impl<T, FloatFieldType>(FieldKind::Float, std::is_same_v<T, float> ? "Single" : "Double") {}
    double Get(const void* value) const override {
        if constexpr (std::is_same_v<T, float>) {
            return WidenFloatValue(*static_cast<const float*>(value));
        } else {
            return static_cast<double>(*static_cast<const T*>(value));
        }
    }
    // A float field can refuse a number, since NarrowToFloat rejects finite values beyond its
    // range. The other branch stores the number and reports success.
    bool Set(void* value, double number) const override {
        if constexpr (std::is_same_v<T, float>) {
            return NarrowToFloat(number, *static_cast<float*>(value));
        } else {
            *static_cast<T*>(value) = static_cast<T>(number);
            return true;
        }
    }
};

std::string FormatDateTime(const DateTime& value);
std::optional<DateTime> ParseDateTime(std::string_view text);

class DateTimeImpl final : public Impl<DateTime, DateTimeFieldType> {
public:
    DateTimeImpl() : Impl<DateTime, DateTimeFieldType>(FieldKind::DateTime, "DateTime") {}
    std::string Format(const void* value) const override {
        return FormatDateTime(*static_cast<const DateTime*>(value));
    }
    // Text that does not parse leaves the stored date unchanged.
    bool Parse(void* value, std::string_view text) const override {
        auto parsed = ParseDateTime(text);
        if (!parsed) {
            return false;
        }
        *static_cast<DateTime*>(value) = *parsed;
        return true;
    }
};

// Describes an enum through 64-bit numbers, so name lookup can live in the non-template
// EnumFieldType. An enum without a name table has no entries, takes the compiler's name and is
// marked as not stable.
template <class E>
class EnumImpl final : public Impl<E, EnumFieldType> {
    using U = std::underlying_type_t<E>;
    static_assert(sizeof(U) < 8 || std::is_signed_v<U>, "enums over 64-bit unsigned types are not supported");

public:
    EnumImpl() : Impl<E, EnumFieldType>(FieldKind::Enum, Name(), HAS_ENUM_NAMES<E>) {
        if constexpr (HAS_ENUM_NAMES<E>) {
            for (const auto& [value, name] : EnumNamesOf<E>()) {
                _entries.push_back({static_cast<std::int64_t>(value), name});
            }
        }
    }
    std::int64_t Get(const void* value) const override {
        return static_cast<std::int64_t>(static_cast<U>(*static_cast<const E*>(value)));
    }
    // Checks the range of the underlying type, not the list of names. With Apple = 0 and Banana =
    // 5 in an int enum, 3 is still accepted, which lets unnamed values and flag combinations be
    // read back from their numbers.
    bool Set(void* value, std::int64_t number) const override {
        if (!std::in_range<U>(number)) {
            return false;
        }
        *static_cast<E*>(value) = static_cast<E>(static_cast<U>(number));
        return true;
    }
    const std::vector<typename EnumFieldType::Entry>& Entries() const override { return _entries; }
    // An enum counts as flags when `a | a` gives the enum itself, which takes an operator| written
    // for it. The built-in operator on an unscoped enum yields an integer and does not count.
    bool IsFlags() const override {
        return requires(E a) {
            { a | a } -> std::same_as<E>;
        };
    }

private:
    static std::string Name() {
        if constexpr (HAS_ENUM_NAMES<E>) {
            return std::string(EnumTypeNameOf<E>());
        } else {
            return DemangledName(typeid(E));
        }
    }
    // The names are views into the literal made by the enum macro, which lives as long as the
    // program.
    std::vector<typename EnumFieldType::Entry> _entries;
};

// Describes a class by the fields it lists itself. Construction looks up the name but does not
// visit the fields, so a record that contains a list of, or pointer to, its own type does not send
// FieldTypeOf round in a circle.
template <class T>
class RecordImpl final : public Impl<T, RecordFieldType> {
public:
    RecordImpl()
        : Impl<T, RecordFieldType>(FieldKind::Record, RecordName<T>().value_or(DemangledName(typeid(T))),
                                   RecordName<T>().has_value()) {}
    // A member function is preferred to the traits. A polymorphic class with neither shows the
    // visitor no fields.
    void VisitFields(void* object, FieldVisitor& visitor) const override {
        if constexpr (HasMemberFields<T>) {
            static_cast<T*>(object)->Fields(visitor);
        } else if constexpr (HasTraitsFields<T>) {
            FieldTraits<T>::Fields(*static_cast<T*>(object), visitor);
        } else {
            (void)object;
            (void)visitor;
        }
    }
    bool IsPolymorphic() const override { return std::is_polymorphic_v<T>; }
    // Finds the real class of an object reached through a base and returns the start of the
    // complete object with its description. The description is null when the registry does not
    // know that class, so callers must test it. `object` must not be null.
    std::pair<const void*, const FieldType*> Dynamic(const void* object) const override {
        if constexpr (std::is_polymorphic_v<T>) {
            const T* typed = static_cast<const T*>(object);
            const std::type_info& actual = typeid(*typed);
            if (actual == typeid(T)) {
                return {object, this};
            }
            // dynamic_cast to void gives the address of the complete object. The base part may lie
            // at an offset inside it, and the derived description would misread the fields if
            // given that inner address.
            return {dynamic_cast<const void*>(typed), TypeRegistry::FindByType(actual)};
        } else {
            return {object, this};
        }
    }
};

template <class L>
class ListImpl final : public Impl<L, ListFieldType> {
    using E = typename L::value_type;
    // At and Append hand out the address of an element, and std::vector<bool> packs its elements
    // into bits that have none.
    static_assert(!std::is_same_v<E, bool>, "use std::vector<char> or a record instead of std::vector<bool>");

public:
    ListImpl()
        : Impl<L, ListFieldType>(FieldKind::List, "List<" + FieldTypeOf<E>().Name() + ">",
                                 FieldTypeOf<E>().IsStable()) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    std::size_t Size(const void* list) const override { return static_cast<const L*>(list)->size(); }
    // The index is not checked; it must be below Size.
    const void* At(const void* list, std::size_t index) const override {
        return &(*static_cast<const L*>(list))[index];
    }
    void Clear(void* list) const override { static_cast<L*>(list)->clear(); }
    void Reserve(void* list, std::size_t count) const override { static_cast<L*>(list)->reserve(count); }
    // Adds a default element and returns its address for the caller to fill. A later Append may
    // move the elements, so the address should be used before that.
    void* Append(void* list) const override { return &static_cast<L*>(list)->emplace_back(); }
};

std::string IntegerKeyText(std::int64_t value);
std::optional<std::int64_t> ParseIntegerKey(std::string_view text);
[[noreturn]] void ThrowBadKey(std::string_view key, const FieldType& keyType);

// Gives the map types one interface in which keys are text. KeyText and ParseKey are opposites: a
// key written by one is read back by the other.
template <class M>
class MapImpl final : public Impl<M, MapFieldType> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static_assert(std::is_same_v<K, std::string> || std::is_enum_v<K> || std::is_integral_v<K>,
                  "dictionary keys must be texts, enums or integers");

public:
    MapImpl()
        : Impl<M, MapFieldType>(
              FieldKind::Map,
              std::string(MAP_NAME<M>) + "<" + FieldTypeOf<K>().Name() + "," + FieldTypeOf<V>().Name() + ">",
              FieldTypeOf<K>().IsStable() && FieldTypeOf<V>().IsStable()) {}
    const FieldType& Key() const override { return FieldTypeOf<K>(); }
    const FieldType& Value() const override { return FieldTypeOf<V>(); }
    std::size_t Size(const void* map) const override { return static_cast<const M*>(map)->size(); }
    // The key text is made afresh for each entry, while the value pointer refers to the element
    // inside the map. The callback must not add or remove entries of this map.
    void ForEach(const void* map, const std::function<void(std::string, const void*)>& f) const override {
        for (const auto& entry : *static_cast<const M*>(map)) {
            f(KeyText(entry.first), &entry.second);
        }
    }
    void Clear(void* map) const override { static_cast<M*>(map)->clear(); }
    // The key is parsed before the map is touched, so a bad key throws without adding an entry. A
    // key already present returns its existing value, so when a key is repeated the later value is
    // written over the earlier one.
    void* Insert(void* map, std::string_view key) const override {
        return &(*static_cast<M*>(map))[ParseKey(key)];
    }

private:
    // An enum key is written by name if it has one, otherwise by number: with Banana = 5, key 5
    // gives "Banana" and an unnamed 3 gives "3".
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            auto& type = static_cast<const EnumFieldType&>(FieldTypeOf<K>());
            auto number = type.Get(&key);
            if (auto name = type.NameOf(number)) {
                return std::string(*name);
            }
            return IntegerKeyText(number);
        } else {
            return IntegerKeyText(static_cast<std::int64_t>(key));
        }
    }
    // An enum key is tried as a name first and then as a number, so "Banana" and "5" both lead to
    // 5. An integer key goes straight to the number.
    static K ParseKey(std::string_view text) {
        if constexpr (std::is_same_v<K, std::string>) {
            return std::string(text);
        } else {
            K key{};
            const FieldType& keyType = FieldTypeOf<K>();
            std::optional<std::int64_t> number;
            if constexpr (std::is_enum_v<K>) {
                number = static_cast<const EnumFieldType&>(keyType).ValueOf(text);
            }
            if (!number) {
                number = ParseIntegerKey(text);
            }
            bool set = false;
            if (number) {
                if constexpr (std::is_enum_v<K>) {
                    // Set also checks the range, so a number that parses but does not fit the key
                    // type ends in ThrowBadKey, like text that is no number at all. For a
                    // std::uint8_t key that happens with "300".
                    set = static_cast<const EnumFieldType&>(keyType).Set(&key, *number);
                } else {
                    set = static_cast<const IntFieldType&>(keyType).Set(&key, *number);
                }
            }
            if (!set) {
                ThrowBadKey(text, keyType);
            }
            return key;
        }
    }
};

template <class O>
class OptionalImpl final : public Impl<O, OptionalFieldType> {
    using T = typename O::value_type;

public:
    OptionalImpl()
        : Impl<O, OptionalFieldType>(FieldKind::Optional, "Nullable<" + FieldTypeOf<T>().Name() + ">",
                                     FieldTypeOf<T>().IsStable()) {}
    const FieldType& Inner() const override { return FieldTypeOf<T>(); }
    // Null stands for an empty optional; FieldCopier relies on this to choose between Emplace and
    // Reset.
    const void* Get(const void* optional) const override {
        const O& o = *static_cast<const O*>(optional);
        return o.has_value() ? &*o : nullptr;
    }
    void Reset(void* optional) const override { static_cast<O*>(optional)->reset(); }
    // Destroys any earlier value and starts from a default one, so nothing of the old content
    // remains under the fields written next.
    void* Emplace(void* optional) const override { return &static_cast<O*>(optional)->emplace(); }
};

template <class P>
class PointerImpl final : public Impl<P, PointerFieldType> {
    using T = typename P::element_type;

public:
    // The name is that of the pointee, so by name alone a pointer looks like the value it points
    // to; the kind and the C++ type tell them apart.
    PointerImpl()
        : Impl<P, PointerFieldType>(FieldKind::Pointer, FieldTypeOf<T>().Name(),
                                    FieldTypeOf<T>().IsStable()) {}
    const FieldType& Pointee() const override { return FieldTypeOf<T>(); }
    const void* Get(const void* pointer) const override { return static_cast<const P*>(pointer)->get(); }
    void Reset(void* pointer) const override { static_cast<P*>(pointer)->reset(); }
    // Stores `object`, which must really be of the class that `type` describes. A different class
    // is accepted only with a registered conversion, as from Glow to IEffect. Otherwise it returns
    // false and the pointer keeps what it had. On success the pointer shares ownership with the
    // caller's `object`.
    bool Assign(void* pointer, const std::shared_ptr<void>& object, const FieldType& type) const override {
        P& target = *static_cast<P*>(pointer);
        // Comparing addresses is enough, because FieldTypeHolder keeps one description per C++
        // type.
        if (&type == &Pointee()) {
            target = std::static_pointer_cast<T>(object);
            return true;
        }
        // The conversion goes through the derived class because a void pointer carries no type:
        // casting it straight to T would skip the address adjustment some bases need.
        if (auto upcast = TypeRegistry::FindUpcast(type, Pointee())) {
            target = std::static_pointer_cast<T>(upcast(object));
            return true;
        }
        return false;
    }
};

template <class R>
class RefImpl final : public Impl<R, ObjectRefFieldType> {
    using T = typename RefTarget<R>::Type;

public:
    // The final false marks references as not stable whatever their target is called, and a list
    // or dictionary of references inherits that.
    RefImpl() : Impl<R, ObjectRefFieldType>(FieldKind::ObjectRef, "Ref<" + TargetName() + ">", false) {}
    // A target of another class, or null, makes the cast yield null, so the call returns false and
    // the reference stays as it was. Emptying a reference is the task of Clear.
    bool Assign(void* ref, Object* target) const override {
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) {
            return false;
        }
        static_cast<R*>(ref)->Reset(typed);
        return true;
    }
    void Clear(void* ref) const override { static_cast<R*>(ref)->Reset(); }
    bool RefersToGameObject() const override { return std::is_same_v<T, GameObject>; }
    Object* Target(const void* ref) const override { return static_cast<const R*>(ref)->GetObject(); }

private:
    static std::string TargetName() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "GameObject";
        } else if constexpr (HasTypeName<T>) {
            return std::string(TypeName<T>());
        } else {
            return DemangledName(typeid(T));
        }
    }
};

// Layer masks are written as the list of their layers' names.
class LayerMaskImpl final : public Impl<LayerMask, CustomFieldType> {
public:
    // The Custom kind has no structure for others to walk: JSON goes through Write and Read, and
    // FieldCopier falls back to plain assignment.
    LayerMaskImpl() : Impl<LayerMask, CustomFieldType>(FieldKind::Custom, "LayerMask") {}
    void Write(const void* value, JsonValue& out) const override;
    void Read(const JsonValue& in, void* value) const override;
};

// Picks the implementation by the first condition that holds, and the branches not taken are not
// instantiated for T. The order matters where conditions overlap: bool is also an integral type,
// so it has to be tested before the integers. Records come last, so a class with a description of
// its own is not taken for one.
template <class T>
std::unique_ptr<FieldType> MakeFieldType() {
    if constexpr (HasTraitsMake<T>) {
        return FieldTraits<T>::Make();
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::make_unique<BoolImpl<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        return std::make_unique<IntImpl<T>>();
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::make_unique<FloatImpl<T>>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::make_unique<StringImpl<T>>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return std::make_unique<DateTimeImpl>();
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return std::make_unique<LayerMaskImpl>();
    } else if constexpr (std::is_enum_v<T>) {
        return std::make_unique<EnumImpl<T>>();
    } else if constexpr (IS_VECTOR<T>) {
        return std::make_unique<ListImpl<T>>();
    } else if constexpr (!MAP_NAME<T>.empty()) {
        return std::make_unique<MapImpl<T>>();
    } else if constexpr (IS_OPTIONAL<T>) {
        return std::make_unique<OptionalImpl<T>>();
    } else if constexpr (IS_SHARED_PTR<T>) {
        return std::make_unique<PointerImpl<T>>();
    } else if constexpr (IS_REF<T>) {
        return std::make_unique<RefImpl<T>>();
    } else if constexpr (IsRecord<T>) {
        return std::make_unique<RecordImpl<T>>();
    } else {
        // The condition depends on T so that it is evaluated only when an unsupported type reaches
        // this branch; a plain false could be rejected without any such type.
        static_assert(sizeof(T) == 0,
                      "no field description for this type: give it `void Fields(engine::FieldVisitor&)` or "
                      "specialise engine::FieldTraits");
    }
}

// One FieldType per C++ type, made on first use and registered. The static member below makes every
// type a program can decode register itself before main, so "$type" finds it from the start.
template <class T>
struct FieldTypeHolder {
    static const FieldType& Get() {
        // A function-local static is initialised once, on first use, even with several threads.
        // Descriptions may therefore ask for one another during start-up, whatever order the
        // source files are initialised in.
        static const FieldType& type = TypeRegistry::Add(MakeFieldType<T>());
        return type;
    }
    // A static member of a template is instantiated only if something names it, which FieldTypeOf
    // does.
    static inline const FieldType* const REGISTERED = &Get();
};

// Adds one conversion to the registry for each listed base. Calling FieldTypeOf for both ends also
// registers their descriptions, so Derived is known to the registry even if no field mentions it
// directly.
template <class Derived, class... Bases>
bool RegisterDerived() {
    (TypeRegistry::AddBase(FieldTypeOf<Derived>(), FieldTypeOf<Bases>(),
                           [](const std::shared_ptr<void>& derived) -> std::shared_ptr<void> {
                               // Goes from void to Derived and then to the base, so the compiler
                               // can adjust the address. The result points at the base part, which
                               // is what PointerImpl::Assign expects when it casts to its own T.
                               return std::static_pointer_cast<Bases>(
                                   std::static_pointer_cast<Derived>(derived));
                           }),
     ...);
    static_assert((std::is_base_of_v<Bases, Derived> && ...), "ENGINE_REGISTER_DERIVED: not a base class");
    // The value carries no information; it lets ENGINE_REGISTER_DERIVED run this call as the
    // initialiser of a namespace-scope constant.
    return true;
}

}  // namespace json_detail

// Strips const and volatile, so `const T` and `T` share one description. Naming REGISTERED makes
// the compiler instantiate that member, and its initialiser registers the type even if this
// function is never called at run time.
template <class T>
const FieldType& FieldTypeOf() {
    using U = std::remove_cv_t<T>;
    (void)json_detail::FieldTypeHolder<U>::REGISTERED;
    return json_detail::FieldTypeHolder<U>::Get();
}

}  // namespace engine
