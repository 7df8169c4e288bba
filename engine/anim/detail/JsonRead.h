/*
 * Reads optional members of a JSON object by one rule: absent or null gives the fallback (a null
 * pointer for lists), and a wrong kind throws a JsonError. Member does the lookup and the check,
 * the typed readers convert its result, and the `what` text opens the error message to say where
 * the fault lies.
 */
#pragma once

// Small readers for the animation assets' JSON. Internal to engine/anim.

#include <string>
#include <string_view>

#include "engine/json/JsonError.h"
#include "engine/json/JsonValue.h"

namespace engine::anim_detail {

inline const JsonValue* Member(const JsonValue& object, std::string_view key, JsonValue::Kind kind,
                               std::string_view what) {
    const JsonValue* m = object.Find(key);
    if (!m || m->IsNull())
        return nullptr;
    // Asking for Float accepts any number; the other kinds must match exactly.
    const bool ok = kind == JsonValue::Kind::Float ? m->IsNumber() : m->GetKind() == kind;
    if (!ok) {
        throw JsonError(std::string(what) + ": \"" + std::string(key) + "\" must be " +
                        std::string(JsonValue::KindName(kind)) + ", not " +
                        std::string(JsonValue::KindName(m->GetKind())));
    }
    return m;
}

inline std::string Text(const JsonValue& object, std::string_view key, std::string_view what,
                        std::string fallback = {}) {
    const JsonValue* m = Member(object, key, JsonValue::Kind::String, what);
    return m ? m->AsString() : fallback;
}

inline float Number(const JsonValue& object, std::string_view key, std::string_view what, float fallback) {
    const JsonValue* m = Member(object, key, JsonValue::Kind::Float, what);
    return m ? static_cast<float>(m->AsNumber()) : fallback;
}

inline bool Flag(const JsonValue& object, std::string_view key, std::string_view what, bool fallback) {
    const JsonValue* m = Member(object, key, JsonValue::Kind::Bool, what);
    return m ? m->AsBool() : fallback;
}

// Null means absent, which a caller can tell from an empty list. The pointer leads into the given
// object, so it must not outlive it.
inline const JsonValue::Array* List(const JsonValue& object, std::string_view key, std::string_view what) {
    const JsonValue* m = Member(object, key, JsonValue::Kind::Array, what);
    return m ? &m->AsArray() : nullptr;
}

// The readers above do not check that they were given an object; this is the check to make first.
inline void RequireObject(const JsonValue& value, std::string_view what) {
    if (!value.IsObject())
        throw JsonError(std::string(what) + " must be an object");
}

}  // namespace engine::anim_detail
