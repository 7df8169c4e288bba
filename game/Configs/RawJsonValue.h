#pragma once

#include <memory>
#include <utility>

#include "engine/json/FieldTraits.h"
#include "engine/json/JsonValue.h"

namespace game::Configs {

// A configuration field kept as the JSON the editor wrote, for records and lists whose classes belong
// to the features that read them. Reads any JSON, writes it back unchanged.
struct RawJsonValue {
    engine::JsonValue Json;

    RawJsonValue() = default;
    RawJsonValue(engine::JsonValue json) : Json(std::move(json)) {}  // NOLINT: implicit on purpose
    friend bool operator==(const RawJsonValue&, const RawJsonValue&) = default;
};

}  // namespace game::Configs

template <>
struct engine::FieldTraits<game::Configs::RawJsonValue> {
    static std::unique_ptr<FieldType> Make();
};
