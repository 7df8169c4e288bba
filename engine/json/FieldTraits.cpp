/*
 * Holds the non-template half of the field descriptions: enum name lookup, the component lists of
 * the maths types, the text forms of dates and keys, and the JSON form of layer masks. The
 * templates in FieldTraits.h call these helpers with values already cast to their real type.
 * Failure is reported in two ways: the parsers return nothing and NarrowToFloat returns false,
 * leaving the reaction to the caller, while a bad dictionary key or layer mask throws JsonError.
 */
#include "engine/json/FieldTraits.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNumber.h"
#include "engine/json/JsonValue.h"

namespace engine {

// The first match wins, so when two enumerators share a number the one listed earlier gives the
// name.
std::optional<std::string_view> EnumFieldType::NameOf(std::int64_t number) const {
    for (const Entry& entry : Entries()) {
        if (entry.value == number) {
            return entry.name;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> EnumFieldType::ValueOf(std::string_view name) const {
    for (const Entry& entry : Entries()) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The order of these calls is the order in which a visitor meets the components, here and in the
// types below. FieldCopier pairs fields by that order.
void FieldTraits<Vector2>::Fields(Vector2& value, FieldVisitor& v) {
    v(FieldName("x"), value.x);
    v(FieldName("y"), value.y);
}

void FieldTraits<Vector3>::Fields(Vector3& value, FieldVisitor& v) {
    v(FieldName("x"), value.x);
    v(FieldName("y"), value.y);
    v(FieldName("z"), value.z);
}

void FieldTraits<Vector4>::Fields(Vector4& value, FieldVisitor& v) {
    v(FieldName("x"), value.x);
    v(FieldName("y"), value.y);
    v(FieldName("z"), value.z);
    v(FieldName("w"), value.w);
}

void FieldTraits<Quaternion>::Fields(Quaternion& value, FieldVisitor& v) {
    v(FieldName("x"), value.x);
    v(FieldName("y"), value.y);
    v(FieldName("z"), value.z);
    v(FieldName("w"), value.w);
}

void FieldTraits<Color>::Fields(Color& value, FieldVisitor& v) {
    v(FieldName("r"), value.r);
    v(FieldName("g"), value.g);
    v(FieldName("b"), value.b);
    v(FieldName("a"), value.a);
}

namespace json_detail {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The returned buffer is allocated with malloc, hence std::free below, after the text has been
    // copied into `name`. Freeing null is allowed, so the failure path needs no branch.
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : info.name();
    std::free(demangled);
    return name;
}

// The results are views into `list`, not copies, so its text must outlive them; the enum macros
// pass string literals. For "Apple, Banana" the comma at index 5 gives "Apple", then the remaining
// " Banana" loses its leading space and, having no comma, ends the loop.
std::vector<std::string_view> SplitEnumNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n')) {
            name.remove_prefix(1);
        }
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n')) {
            name.remove_suffix(1);
        }
        names.push_back(name);
        if (comma == std::string_view::npos) {
            break;
        }
        // After a trailing comma nothing is left, so the loop stops without adding an empty name.
        list.remove_prefix(comma + 1);
    }
    return names;
}

std::string EnumNumberText(std::int64_t value) {
    return std::to_string(value);
}

double WidenFloatValue(float value) {
    return WidenFloat(value);
}

// Refuses a finite number beyond the float range, such as 1e39, and leaves `out` as it was.
// Infinity and NaN pass, since float can represent them.
bool NarrowToFloat(double value, float& out) {
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

namespace {

// Fills the digits from the right and pads with zeros: 7 at width 2 gives "07". The value must not
// be negative, the width must fit the buffer, and digits beyond the width are dropped.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    char digits[20];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::string FormatDateTime(const DateTime& value) {
    // "yyyy-MM-ddTHH:mm:ss.fff", more fraction digits only when the ticks have them, then the zone.
    std::string text;
    // The longest form needs 33 characters: 19 up to the seconds, a dot, 7 fraction digits and a
    // 6-character offset.
    text.reserve(34);
    AppendDigits(text, value.Year(), 4);
    text += '-';
    AppendDigits(text, value.Month(), 2);
    text += '-';
    AppendDigits(text, value.Day(), 2);
    text += 'T';
    std::int64_t ticksOfDay = value.Ticks() % TimeSpan::TicksPerDay;
    AppendDigits(text, ticksOfDay / TimeSpan::TicksPerHour, 2);
    text += ':';
    AppendDigits(text, ticksOfDay / TimeSpan::TicksPerMinute % 60, 2);
    text += ':';
    AppendDigits(text, ticksOfDay / TimeSpan::TicksPerSecond % 60, 2);
    text += '.';
    std::int64_t fraction = ticksOfDay % TimeSpan::TicksPerSecond;  // 7 digits
    // Whole milliseconds keep three digits, even when they are zero: 1230000 ticks give "123" and
    // 0 gives "000".
    if (fraction % TimeSpan::TicksPerMillisecond == 0) {
        AppendDigits(text, fraction / TimeSpan::TicksPerMillisecond, 3);
    } else {
        int width = 7;
        // Drops trailing zeros and narrows the width with them, so 1234500 becomes 12345 at width
        // 5. The loop ends because a zero fraction has already taken the branch above.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        AppendDigits(text, fraction, width);
    }
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            text += 'Z';
            break;
        case DateTimeKind::Local: {
            // Local time minus universal time is the zone offset. The sign is written separately
            // because AppendDigits needs a non-negative number: -210 minutes become "-03:30".
            std::int64_t offsetMinutes = (value - value.ToUniversalTime()).Ticks() / TimeSpan::TicksPerMinute;
            text += offsetMinutes < 0 ? '-' : '+';
            std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
            AppendDigits(text, magnitude / 60, 2);
            text += ':';
            AppendDigits(text, magnitude % 60, 2);
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return text;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    return DateTime::ParseIso8601(text);
}

std::string IntegerKeyText(std::int64_t value) {
    return std::to_string(value);
}

// The whole text must be one decimal number that fits 64 bits: "-12" parses, while "12a", " 12"
// and "+12" give nothing.
std::optional<std::int64_t> ParseIntegerKey(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

void ThrowBadKey(std::string_view key, const FieldType& keyType) {
    throw JsonError("\"" + std::string(key) + "\" is not a key of type " + keyType.Name());
}

void LayerMaskImpl::Write(const void* value, JsonValue& out) const {
    const auto& mask = *static_cast<const LayerMask*>(value);
    out = JsonValue::MakeArray();
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        if (!mask.Contains(layer)) {
            continue;
        }
        // A layer without a name is written as its number, a form that Read accepts as well, so it
        // is not lost.
        std::string name = LayerMask::LayerToName(layer);
        out.PushBack(name.empty() ? JsonValue(layer) : JsonValue(std::move(name)));
    }
}

// Takes either a plain number of bits or a list that may mix names and layer numbers. The list is
// gathered in a local mask, so a bad item throws before the caller's value changes.
void LayerMaskImpl::Read(const JsonValue& in, void* value) const {
    auto& mask = *static_cast<LayerMask*>(value);
    if (in.IsInt()) {
        std::int64_t bits = in.AsInt();
        // Both signed and unsigned 32-bit spellings are accepted; the cast turns -1 into a mask
        // with all 32 bits set.
        if (bits < std::numeric_limits<std::int32_t>::min() ||
            bits > std::numeric_limits<std::uint32_t>::max()) {
            throw JsonError("layer mask " + std::to_string(bits) + " is out of range");
        }
        mask = LayerMask(static_cast<std::uint32_t>(bits));
        return;
    }
    if (!in.IsArray()) {
        throw JsonError("expected a list of layer names, found " +
                        std::string(JsonValue::KindName(in.GetKind())));
    }
    LayerMask result;
    for (const JsonValue& item : in.AsArray()) {
        int layer = -1;
        if (item.IsString()) {
            layer = LayerMask::NameToLayer(item.AsString());
            if (layer < 0) {
                throw JsonError("unknown layer \"" + item.AsString() + "\"");
            }
        } else if (item.IsInt() && item.AsInt() >= 0 && item.AsInt() < LayerMask::LayerCount) {
            layer = static_cast<int>(item.AsInt());
        } else {
            throw JsonError("a layer mask lists layer names or numbers 0-31, found " + item.Dump());
        }
        result = result | LayerMask::FromLayer(layer);
    }
    mask = result;
}

}  // namespace json_detail
}  // namespace engine
