/*
 * Turns parameter values into text, in a plain form and in a form for log lines that masks secrets
 * before or after the conversion, depending on where the secret sits.
 */
#include "packages/analytics/ValueText.h"

#include "engine/core/Format.h"
#include "engine/http/SecretMask.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"

namespace game::Analytics {

std::string ValueText(const engine::JsonValue& value) {
    switch (value.GetKind()) {
        case engine::JsonValue::Kind::Null:
            return {};
        case engine::JsonValue::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case engine::JsonValue::Kind::Int:
            return std::to_string(value.AsInt());
        case engine::JsonValue::Kind::Float:
            return engine::ToText(value.AsNumber());
        case engine::JsonValue::Kind::String:
            return value.AsString();
        default:
            return value.Dump();
    }
}

// A secret name masks the whole text; otherwise members inside the value are masked first, while
// they can still be found by name.
std::string LogValueText(std::string_view key, const engine::JsonValue& value) {
    if (OrbexSdk::Core::Utils::LogMask::IsSecretName(key)) {
        return engine::MaskSecret(ValueText(value));
    }
    return ValueText(OrbexSdk::Core::Utils::LogMask::MaskSecretMembers(value));
}

}  // namespace game::Analytics
