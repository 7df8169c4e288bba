#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one name table of an enum, shared by JSON, logs (engine::Format finds the ToString it defines),
// keys and UI. Lists the enumerators by name, once, right after the enum and in its namespace:
//
//     enum class FoodItemType { Apple, Banana = 5 };
//     ENGINE_ENUM_NAMES(FoodItemType, Apple, Banana);
//
// For an enum declared inside a class, use ENGINE_MEMBER_ENUM_NAMES(Enum, ...); inside that class.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                            \
    [[maybe_unused]] inline const ::engine::EnumNameTable<Enum>& EngineEnumNames(const Enum*) { \
        ENGINE_ENUM_NAMES_BODY_(Enum, __VA_ARGS__)                                              \
    }                                                                                           \
    [[maybe_unused]] inline std::string ToString(Enum value) {                                  \
        return ::engine::EnumToString(value);                                                   \
    }                                                                                           \
    static_assert(true)

#define ENGINE_MEMBER_ENUM_NAMES(Enum, ...)                                    \
    friend const ::engine::EnumNameTable<Enum>& EngineEnumNames(const Enum*) { \
        ENGINE_ENUM_NAMES_BODY_(Enum, __VA_ARGS__)                             \
    }                                                                          \
    friend std::string ToString(Enum value) {                                  \
        return ::engine::EnumToString(value);                                  \
    }                                                                          \
    static_assert(true)

#define ENGINE_ENUM_NAMES_BODY_(Enum, ...)            \
    static const ::engine::EnumNameTable<Enum> table( \
        #Enum,                                        \
        [] {                                          \
            using enum Enum;                          \
            return std::vector<Enum>{__VA_ARGS__};    \
        }(),                                          \
        #__VA_ARGS__);                                \
    return table;

namespace engine {

namespace json_detail {
// Splits "A, B,C" into its names.
std::vector<std::string_view> SplitEnumNames(std::string_view list);
std::string EnumNumberText(std::int64_t value);
}  // namespace json_detail

template <class E>
class EnumNameTable {
public:
    EnumNameTable(std::string_view typeName, std::vector<E> values, std::string_view names)
        : _typeName(typeName) {
        auto split = json_detail::SplitEnumNames(names);
        for (std::size_t i = 0; i < values.size() && i < split.size(); ++i) {
            _entries.emplace_back(values[i], split[i]);
        }
    }
    std::string_view TypeName() const { return _typeName; }
    const std::vector<std::pair<E, std::string_view>>& Entries() const { return _entries; }

private:
    std::string_view _typeName;
    std::vector<std::pair<E, std::string_view>> _entries;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(const E* e) {
    { EngineEnumNames(e) } -> std::convertible_to<const EnumNameTable<E>&>;
};

template <class E>
constexpr bool HAS_ENUM_NAMES = HasEnumNames<E>;

template <class E>
requires HasEnumNames<E>
const std::vector<std::pair<E, std::string_view>>& EnumNamesOf() {
    return EngineEnumNames(static_cast<const E*>(nullptr)).Entries();
}

template <class E>
requires HasEnumNames<E> std::string_view EnumTypeNameOf() {
    return EngineEnumNames(static_cast<const E*>(nullptr)).TypeName();
}

// The exact name of a value; a value without a name gives its number.
template <class E>
requires HasEnumNames<E> std::string EnumToString(E value) {
    for (const auto& [entry, name] : EnumNamesOf<E>()) {
        if (entry == value) {
            return std::string(name);
        }
    }
    return json_detail::EnumNumberText(
        static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value of an exact (case-sensitive) name.
template <class E>
requires HasEnumNames<E> std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNamesOf<E>()) {
        if (entryName == name) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace engine
