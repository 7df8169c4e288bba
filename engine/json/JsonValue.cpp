/*
 * Parses JSON text into a tree of variants, gives kind-checked access to that tree and writes it
 * back as text. Parse feeds the text to the nlohmann SAX parser, whose events TreeBuilder turns
 * into nodes stored at their final place, so no intermediate document is built. Dump walks the
 * tree recursively and appends to one string. Typed accessors end in WrongKind, which throws
 * JsonError, while the Find functions report a miss as a null pointer. Objects are vectors of
 * pairs, so lookup is a linear scan, and repeated names are merged when the parser closes an
 * object.
 */
#include "engine/json/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNumber.h"

namespace engine {
namespace {

// Limit on containers open at once: the 512th nested bracket is accepted and the 513th refused.
// Dumping and destroying a tree recurse once per level, so this also bounds the stack they need
// for parsed input.
constexpr std::size_t MAX_DEPTH = 512;

// Builds a JsonValue tree straight from the parser's events.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonValue root;
    // Filled by parse_error or Open before they return false; Parse puts it into the exception
    // text.
    std::string error;

    bool null() override { return Put(JsonValue()); }
    bool boolean(bool value) override { return Put(JsonValue(value)); }
    bool number_integer(number_integer_t value) override {
        return Put(JsonValue(static_cast<long long>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        // The parser reports non-negative integers here, so 5 has to be stored as signed to get
        // the same kind as -5. 9223372036854775807 is the last value kept as an integer; from
        // 9223372036854775808 on the value becomes a double and can lose low digits.
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return Put(JsonValue(static_cast<long long>(value)));
        }
        return Put(JsonValue(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(JsonValue(value)); }
    bool string(string_t& value) override { return Put(JsonValue(std::move(value))); }
    // JSON text has no binary values; the override exists because the base class declares the
    // event pure virtual.
    bool binary(binary_t&) override { return Put(JsonValue()); }

    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& value) override {
        // Adds the member with a null value, which the next value event fills through Slot(). A
        // repeated name is simply appended here and merged in end_object.
        _stack.back()->AsObject().emplace_back(
            std::piecewise_construct, std::forward_as_tuple(std::move(value)), std::forward_as_tuple());
        return true;
    }
    bool end_object() override {
        // Has to run before the pop, while the finished object is still on top. Replacing its
        // member vector leaves no dangling pointers, because its nested containers have already
        // been popped.
        RemoveDuplicates(_stack.back()->AsObject());
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override {
        _stack.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string_view what = ex.what();
        // Drop the library's "[json.exception.parse_error.N] " prefix.
        if (auto close = what.find("] ");
            !what.empty() && what.front() == '[' && close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
        error = std::string(what);
        return false;
    }

private:
    // The open containers, outermost first. The pointers stay valid because a container gains a
    // new child only while it is on top, when no pointer to one of its children is left on the
    // stack.
    std::vector<JsonValue*> _stack;

    // Finds where the next value belongs: the root if nothing is open, a new last element of an
    // open array, or the value of the member that key() has just added.
    JsonValue* Slot() {
        if (_stack.empty()) {
            return &root;
        }
        JsonValue* top = _stack.back();
        if (top->IsArray()) {
            top->AsArray().emplace_back();
            return &top->AsArray().back();
        }
        return &top->AsObject().back().second;
    }

    bool Put(JsonValue value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(JsonValue container) {
        // Returning false makes the parser stop at once, so the half-built tree is never handed
        // out.
        if (_stack.size() >= MAX_DEPTH) {
            error = "nesting deeper than " + std::to_string(MAX_DEPTH) + " levels";
            return false;
        }
        JsonValue* slot = Slot();
        *slot = std::move(container);
        _stack.push_back(slot);
        return true;
    }

    // A repeated member keeps its first position and takes the last value.
    static void RemoveDuplicates(JsonValue::Object& members) {
        // Indexes of the members to drop. Both branches below scan forward, so the list is
        // ascending, which the copying loop at the end relies on.
        std::vector<std::size_t> repeated;
        // Up to 16 members are compared pairwise, at most 120 comparisons, which avoids building a
        // hash table for small objects.
        if (members.size() <= 16) {
            for (std::size_t i = 1; i < members.size(); ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    // For {"a":1,"b":2,"a":3}, i = 2 matches j = 0, so the first member takes 3
                    // and index 2 is recorded. Since j starts at the front, a third "a" would also
                    // land on member 0.
                    if (members[j].first == members[i].first) {
                        members[j].second = std::move(members[i].second);
                        repeated.push_back(i);
                        break;
                    }
                }
            }
        } else {
            // The keys are views into the member names, so only values may be moved while this map
            // is alive. The names are moved further down, after it has gone out of scope.
            std::unordered_map<std::string_view, std::size_t> first;
            first.reserve(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) {
                // emplace leaves an existing entry alone, so it->second remains the index of the
                // first occurrence.
                auto [it, added] = first.emplace(members[i].first, i);
                if (!added) {
                    members[it->second].second = std::move(members[i].second);
                    repeated.push_back(i);
                }
            }
        }
        if (repeated.empty()) {
            return;
        }
        JsonValue::Object kept;
        kept.reserve(members.size() - repeated.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // With repeated = {2} and three members, indexes 0 and 1 are moved over, and index 2
            // is skipped as next advances to 1.
            if (next < repeated.size() && repeated[next] == i) {
                ++next;
            } else {
                kept.push_back(std::move(members[i]));
            }
        }
        members = std::move(kept);
    }
};

// Copies stretches that need no escape in one append each, instead of character by character.
// Bytes from 0x80 up pass through unchanged, so UTF-8 text keeps its form.
void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t run = 0;  // start of the characters not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* escape = nullptr;
        switch (c) {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            default:
                // Without the cast, a platform with signed char would see UTF-8 bytes as negative
                // and escape them as control characters.
                if (static_cast<unsigned char>(c) >= 0x20) {
                    // Continues the for loop, not the switch; run stays put, so the character
                    // joins the pending stretch.
                    continue;
                }
        }
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (escape != nullptr) {
            out += escape;
        } else {
            static const char* HEX = "0123456789abcdef";
            const char code[] = {'\\', 'u', '0', '0', HEX[(c >> 4) & 0xF], HEX[c & 0xF]};
            out.append(code, sizeof code);
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

// Indent 2 at depth 3 gives six spaces. The indent must not be negative, as the cast would make it
// a huge count; callers test for that first.
void Newline(std::string& out, int indent, int depth) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

void DumpTo(std::string& out, const JsonValue& value, int indent, int depth) {
    // GetKind is the variant's index cast to Kind, so the enum and the variant's alternatives must
    // keep the same order.
    switch (value.GetKind()) {
        case JsonValue::Kind::Null:
            out += "null";
            break;
        case JsonValue::Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case JsonValue::Kind::Int: {
            // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no
            // terminator, hence the append by range.
            char buffer[24];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsInt());
            out.append(buffer, result.ptr);
            break;
        }
        case JsonValue::Kind::Float: {
            double number = value.AsNumber();
            // JSON has no spelling for NaN or infinity, so both are written as null and read back
            // as null.
            if (std::isfinite(number)) {
                AppendJsonNumber(out, number);
            } else {
                out += "null";
            }
            break;
        }
        case JsonValue::Kind::String:
            AppendEscaped(out, value.AsString());
            break;
        case JsonValue::Kind::Array: {
            const auto& items = value.AsArray();
            out.push_back('[');
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    out.push_back(',');
                }
                if (indent >= 0) {
                    Newline(out, indent, depth + 1);
                }
                DumpTo(out, items[i], indent, depth + 1);
            }
            // The closing bracket goes on its own line at the parent's depth; an empty array stays
            // "[]" even when indenting.
            if (indent >= 0 && !items.empty()) {
                Newline(out, indent, depth);
            }
            out.push_back(']');
            break;
        }
        case JsonValue::Kind::Object: {
            const auto& members = value.AsObject();
            out.push_back('{');
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) {
                    out.push_back(',');
                }
                if (indent >= 0) {
                    Newline(out, indent, depth + 1);
                }
                AppendEscaped(out, members[i].first);
                out += indent >= 0 ? ": " : ":";
                DumpTo(out, members[i].second, indent, depth + 1);
            }
            if (indent >= 0 && !members.empty()) {
                Newline(out, indent, depth);
            }
            out.push_back('}');
            break;
        }
    }
}

// Being noreturn lets the accessors end with this call and no return statement.
[[noreturn]] void WrongKind(std::string_view wanted, JsonValue::Kind actual) {
    throw JsonError("expected " + std::string(wanted) + ", found " +
                    std::string(JsonValue::KindName(actual)));
}

}  // namespace

JsonValue::JsonValue(unsigned long long value) {
    if (value <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
        _data = static_cast<std::int64_t>(value);
    } else {
        _data = static_cast<double>(value);
    }
}

// A plain cast would keep the float's rounding error and dump 0.1f as 0.10000000149011612.
JsonValue::JsonValue(float value) : _data(WidenFloat(value)) {}

JsonValue JsonValue::Parse(std::string_view text) {
    TreeBuilder builder;
    // The last argument asks for strict parsing: anything but whitespace after the first value is
    // an error.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                        nlohmann::json::input_format_t::json, true);
    if (!ok) {
        throw JsonError("invalid JSON: " +
                        (builder.error.empty() ? std::string("parse failed") : builder.error));
    }
    // A member of a local is not moved implicitly on return, so without std::move the whole tree
    // would be copied.
    return std::move(builder.root);
}

std::string JsonValue::Dump(int indent) const {
    std::string out;
    DumpTo(out, *this, indent, 0);
    return out;
}

bool JsonValue::AsBool() const {
    if (auto* value = std::get_if<bool>(&_data)) {
        return *value;
    }
    WrongKind("a boolean", GetKind());
}

// A float is refused even when it is whole, so 1.0 throws here.
std::int64_t JsonValue::AsInt() const {
    if (auto* value = std::get_if<std::int64_t>(&_data)) {
        return *value;
    }
    WrongKind("an integer", GetKind());
}

double JsonValue::AsNumber() const {
    if (auto* value = std::get_if<double>(&_data)) {
        return *value;
    }
    // Integers beyond 2^53 in magnitude may be rounded by this conversion.
    if (auto* value = std::get_if<std::int64_t>(&_data)) {
        return static_cast<double>(*value);
    }
    WrongKind("a number", GetKind());
}

const std::string& JsonValue::AsString() const {
    if (auto* value = std::get_if<std::string>(&_data)) {
        return *value;
    }
    WrongKind("a string", GetKind());
}

const JsonValue::Array& JsonValue::AsArray() const {
    if (auto* value = std::get_if<Array>(&_data)) {
        return *value;
    }
    WrongKind("an array", GetKind());
}

JsonValue::Array& JsonValue::AsArray() {
    if (auto* value = std::get_if<Array>(&_data)) {
        return *value;
    }
    WrongKind("an array", GetKind());
}

const JsonValue::Object& JsonValue::AsObject() const {
    if (auto* value = std::get_if<Object>(&_data)) {
        return *value;
    }
    WrongKind("an object", GetKind());
}

JsonValue::Object& JsonValue::AsObject() {
    if (auto* value = std::get_if<Object>(&_data)) {
        return *value;
    }
    WrongKind("an object", GetKind());
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (auto* members = std::get_if<Object>(&_data)) {
        for (const auto& member : *members) {
            if (member.first == key) {
                return &member.second;
            }
        }
    }
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    // Reuses the const search; casting const away is allowed because this object is not const.
    return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

const JsonValue* JsonValue::FindCaseInsensitive(std::string_view key) const {
    auto* members = std::get_if<Object>(&_data);
    if (members == nullptr) {
        return nullptr;
    }
    // Holds the first match that differs in case while the scan goes on looking for an exact one.
    const JsonValue* found = nullptr;
    for (const auto& member : *members) {
        if (member.first == key) {
            return &member.second;  // an exact match wins over one that differs in case
        }
        if (found == nullptr && EqualsIgnoreCaseAscii(member.first, key)) {
            found = &member.second;
        }
    }
    return found;
}

JsonValue& JsonValue::operator[](std::string_view key) {
    if (IsNull()) {
        _data = Object{};
    }
    if (JsonValue* existing = Find(key)) {
        return *existing;
    }
    // Throws for a value that is neither null nor an object. The returned reference lasts only
    // until the object gains another member, which may reallocate the vector.
    auto& members = AsObject();
    members.emplace_back(std::string(key), JsonValue());
    return members.back().second;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    // One shared null for all misses; being static, it outlives the returned reference.
    static const JsonValue NONE;
    const JsonValue* found = Find(key);
    return found != nullptr ? *found : NONE;
}

void JsonValue::Append(std::string key, JsonValue value) {
    if (IsNull()) {
        _data = Object{};
    }
    // If the name does exist already, both members stay and Find returns the earlier one.
    AsObject().emplace_back(std::move(key), std::move(value));
}

void JsonValue::PushBack(JsonValue value) {
    if (IsNull()) {
        _data = Array{};
    }
    AsArray().push_back(std::move(value));
}

const JsonValue& JsonValue::At(std::size_t index) const {
    const auto& items = AsArray();
    if (index >= items.size()) {
        throw JsonError("index " + std::to_string(index) + " out of range of an array of " +
                        std::to_string(items.size()));
    }
    return items[index];
}

// Never throws: scalars, strings included, count as 0.
std::size_t JsonValue::Size() const {
    if (auto* items = std::get_if<Array>(&_data)) {
        return items->size();
    }
    if (auto* members = std::get_if<Object>(&_data)) {
        return members->size();
    }
    return 0;
}

// The names carry their article because WrongKind builds sentences such as "expected an integer,
// found a string".
std::string_view JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace engine
