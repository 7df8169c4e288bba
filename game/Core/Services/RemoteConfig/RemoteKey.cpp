/*
 * Registers each key as it is constructed and decides whether a raw value can be read as a number.
 * The number check returns the reason for a refusal, which the typed key puts in its warning, or
 * nothing when the value may be converted.
 */
#include "game/Core/Services/RemoteConfig/RemoteKey.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game::Core::Services::RemoteConfig {
namespace {

std::vector<const RemoteKeyBase*>& Declared() {
    // Created at first use, so keys constructed during static initialization find the list ready.
    static std::vector<const RemoteKeyBase*> keys;
    return keys;
}

}  // namespace

RemoteKeyBase::RemoteKeyBase(std::string_view name, bool hasDeclaredDefault)
    : _name(name), _hasDeclaredDefault(hasDeclaredDefault) {
    // Only the address is kept and it is never removed, so a key must live as long as the list is
    // used.
    Declared().push_back(this);
}

std::optional<std::string> RemoteKeyBase::NotANumber(const ParameterVariant& value) {
    const std::string* text = std::get_if<std::string>(&value.Value());
    if (const auto* json = std::get_if<engine::JsonValue>(&value.Value())) {
        if (json->IsString()) {
            text = &json->AsString();
        } else if (json->IsObject() || json->IsArray() || json->IsNull()) {
            return "= " + json->Dump().substr(0, 40) + " is not a number";
        }
    }
    // JSON numbers and booleans arrive here without text and are accepted.
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string_view number = *text;
    while (!number.empty() && std::isspace(static_cast<unsigned char>(number.front()))) {
        number.remove_prefix(1);
    }
    while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) {
        number.remove_suffix(1);
    }
    // std::from_chars rejects a leading plus sign, so " +5 " is reduced to "5" first.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // The parse must consume all of the text: "12abc" stops after 12 and is refused.
    // std::from_chars accepts "NaN" and "Infinity", hence the finite check.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(parsed)) {
        return "= \"" + text->substr(0, 40) + "\" is not a finite number";
    }
    return std::nullopt;
}

const std::vector<const RemoteKeyBase*>& RemoteKeyBase::All() {
    return Declared();
}

}  // namespace game::Core::Services::RemoteConfig
