#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

class FieldVisitor;

// The key of a field. ENGINE_FIELD makes it from the member's own name; the explicit form is for values
// that are not members (FieldTraits of types that cannot carry `Fields`, a value computed from a member).
class FieldName {
public:
    explicit constexpr FieldName(std::string_view text) : _text(text) {}
    // A member's name: a plain identifier, checked at compile time.
    static consteval FieldName Member(std::string_view text) {
        if (text.empty()) {
            throw "a field is a member named by a plain identifier";
        }
        for (char c : text) {
            bool ok = c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!ok) {
                throw "a field is a member named by a plain identifier";
            }
        }
        return FieldName(text);
    }
    constexpr std::string_view Text() const { return _text; }

private:
    std::string_view _text;
};

// Limits of a field, checked where editor data is read (templates report a value outside them with the
// template, object, component and field). Saves and copies ignore them.
struct FieldHints {
    bool required = false;  // a reference that must be set
    std::optional<double> min;
    std::optional<double> max;

    bool Empty() const { return !required && !min && !max; }
};

struct RequiredHint {};
// A reference (engine::Ref<T>) that the data must set.
inline constexpr RequiredHint Required{};

struct RangeHint {
    double min;
    double max;
};
// A number within [min, max].
constexpr RangeHint Range(double min, double max) {
    return {min, max};
}

// `v(ENGINE_FIELD(_jumpForce))`: the member and its own name as the key.
#define ENGINE_FIELD(member) ::engine::FieldName::Member(#member), member

namespace fields_detail {

struct NoParent {};

// The nearest class of T's chain that declares fields, as seen before T declares its own.
template <class T, class = void>
struct ParentOf {
    using Type = NoParent;
};
template <class T>
struct ParentOf<T, std::void_t<typename T::EngineFieldsOwner>> {
    using Type = typename T::EngineFieldsOwner;
};

struct Access {
    template <class T>
    static void Visit(T& object, FieldVisitor& visitor) {
        using Parent = typename T::EngineFieldsParent;
        if constexpr (!std::is_same_v<Parent, NoParent>) {
            Visit<Parent>(object, visitor);
        }
        object.T::OwnFields(visitor);
    }
};

}  // namespace fields_detail

// Declares that Class lists fields in `void Class::OwnFields(engine::FieldVisitor& v)` (written in the
// .cpp) and gives it `Fields(v)`, which visits the base classes' fields first (overriding
// Component::Fields for components). Keeps the access of where it is written.
#if defined(__clang__)
#define ENGINE_FIELDS_NO_OVERRIDE_WARNING_BEGIN_ \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define ENGINE_FIELDS_NO_OVERRIDE_WARNING_END_ _Pragma("clang diagnostic pop")
#else
#define ENGINE_FIELDS_NO_OVERRIDE_WARNING_BEGIN_
#define ENGINE_FIELDS_NO_OVERRIDE_WARNING_END_
#endif
#define ENGINE_FIELDS(Class)                                                            \
    ENGINE_FIELDS_NO_OVERRIDE_WARNING_BEGIN_                                            \
    using EngineFieldsParent = typename ::engine::fields_detail::ParentOf<Class>::Type; \
    using EngineFieldsOwner = Class;                                                    \
    friend struct ::engine::fields_detail::Access;                                      \
    void OwnFields(::engine::FieldVisitor& v);                                          \
    void Fields(::engine::FieldVisitor& visitor) {                                      \
        ::engine::fields_detail::Access::Visit<Class>(*this, visitor);                  \
    }                                                                                   \
    ENGINE_FIELDS_NO_OVERRIDE_WARNING_END_                                              \
    static_assert(true)

}  // namespace engine
