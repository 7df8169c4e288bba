#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Composite formatting: Format("Apply {0}s CoolDown ", 1.5f) -> "Apply 1.5s CoolDown ".
//
// Items are {index[,alignment][:spec]}; "{{" and "}}" are literal braces. Invariant culture.
// Specs: D<n> (integers, zero padded), F<n> (fixed decimals), N<n> (fixed with thousands separators),
// and custom patterns of '0', '#', '.' and ',' such as "00" or "0.##".
// Values: bool -> "True"/"False"; float -> up to 7 significant digits, double -> up to 15 (shortest,
// exponent form "1E+20" only for very large/small values); strings as is; enums and other classes through
// an ADL `ToString(value)`, a `ToString()` member or `operator<<`, in that order; other enums as numbers.
// A bad format never throws: malformed items are copied to the output as written, and an index without
// an argument stays as text ("{3}").
template <class... Args>
std::string Format(std::string_view format, const Args&... args);

// The text "{0}" gives for one value.
template <class T>
std::string ToText(const T& value);

namespace detail {

struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Bool, Text };
    Kind kind = Kind::Text;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    bool b = false;
    std::string text;
};

std::string FormatImpl(std::string_view format, const FormatArg* args, std::size_t count);
std::string FormatArgText(const FormatArg& arg);

template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasAdlToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

template <class T>
FormatArg MakeFormatArg(const T& v) {
    FormatArg a;
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Bool;
        a.b = v;
    } else if constexpr (std::is_same_v<U, char>) {
        a.text = std::string(1, v);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Int;
        a.i = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::UInt;
        a.u = static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<U, float>) {
        a.kind = FormatArg::Kind::Float;
        a.d = v;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        a.text = std::string(std::string_view(v));
    } else if constexpr (HasAdlToString<U>) {
        a.text = std::string(ToString(v));
    } else if constexpr (HasMemberToString<U>) {
        a.text = std::string(v.ToString());
    } else if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
    } else {
        static_assert(Streamable<U>, "engine::Format: no text form for this type");
        std::ostringstream os;
        os << v;
        a.text = os.str();
    }
    return a;
}

}  // namespace detail

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatImpl(format, nullptr, 0);
    } else {
        const detail::FormatArg list[] = {detail::MakeFormatArg(args)...};
        return detail::FormatImpl(format, list, sizeof...(Args));
    }
}

template <class T>
std::string ToText(const T& value) {
    return detail::FormatArgText(detail::MakeFormatArg(value));
}

}  // namespace engine
