/*
 * Converts the list of saved poses to JSON text and back, and finds records by id. Encode writes
 * the text by hand and Decode reads it through the JSON parser, so key names and enum numbers must
 * agree between the two. Within a record a missing or mistyped field other than the id becomes
 * zero, while a wrong outer shape yields no model at all.
 */
#include "game/GameLocations/SavePositionData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"

namespace game::GameLocations {

namespace {

// The shortest text of the float, with ".0" on whole numbers (a non-finite value is written as 0.0).
void AppendNumber(std::string& text, float value) {
    // JSON has no NaN or infinity, so writing one would make the whole text unreadable to Decode.
    if (!std::isfinite(value)) {
        text += "0.0";
        return;
    }
    // The shortest form of any float fits in 32 characters, so to_chars cannot run out of room.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    const std::string_view written(digits, static_cast<std::size_t>(end - digits));
    text += written;
    // 2 becomes 2.0, while 0.5 and 1e+20 already show a point or an exponent and stay as they are.
    if (written.find_first_of(".e") == std::string_view::npos) {
        text += ".0";
    }
}

void AppendVector(std::string& text, const engine::Vector3& v) {
    text += "{\"x\":";
    AppendNumber(text, v.x);
    text += ",\"y\":";
    AppendNumber(text, v.y);
    text += ",\"z\":";
    AppendNumber(text, v.z);
    text += '}';
}

float ReadFloat(const engine::JsonValue& json, std::string_view key) {
    const engine::JsonValue* value = json.Find(key);
    if (!value || !value->IsNumber()) {
        return 0.0f;
    }
    const double number = value->AsNumber();
    return std::isfinite(number) ? static_cast<float>(number) : 0.0f;
}

engine::Vector3 ReadVector(const engine::JsonValue& json, std::string_view key) {
    const engine::JsonValue* value = json.Find(key);
    // A missing vector becomes zero as a whole, a present one axis by axis: an object holding just
    // x = 3 reads as (3, 0, 0).
    if (!value || !value->IsObject()) {
        return engine::Vector3::zero;
    }
    return {ReadFloat(*value, "x"), ReadFloat(*value, "y"), ReadFloat(*value, "z")};
}

template <class E>
E ReadEnum(const engine::JsonValue& json, std::string_view key) {
    const engine::JsonValue* value = json.Find(key);
    // The integer is kept as read, even if it names no enumerator; a missing or non-integer value
    // gives the enumerator 0.
    return value && value->IsInt() ? static_cast<E>(value->AsInt()) : E{};
}

}  // namespace

// The result points into the vector, so adding or removing records can invalidate it. With
// duplicate ids the first record wins.
SavePositionData* SavePositionModel::Find(const std::string& id) {
    for (SavePositionData& record : data) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const SavePositionData* SavePositionModel::Find(const std::string& id) const {
    // The other overload changes nothing, so the cast only shares its search; the caller gets a
    // const pointer again.
    return const_cast<SavePositionModel*>(this)->Find(id);
}

std::string SavePositionModel::Encode() const {
    // Written by hand, as the JSON utility would write it: every save re-encodes the whole model.
    std::string text;
    // Room for about 220 characters a record keeps regrowth rare; longer records just make the
    // string grow.
    text.reserve(64 + data.size() * 220);
    text += "{\"data\":[";
    bool first = true;
    for (const SavePositionData& record : data) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += "{\"id\":";
        // An id may hold characters that JSON must escape, so it goes through Dump, which also
        // adds the quotes.
        text += engine::JsonValue(record.id).Dump();
        text += ",\"position\":";
        AppendVector(text, record.position);
        text += ",\"eulerAngle\":";
        AppendVector(text, record.eulerAngle);
        text += ",\"locationType\":";
        // Enums are stored as numbers, so renumbering the enumerators would change the meaning of
        // existing saves.
        text += std::to_string(static_cast<int>(record.locationType));
        text += ",\"objectType\":";
        text += std::to_string(static_cast<int>(record.objectType));
        text += ",\"statePassedTime\":";
        AppendNumber(text, record.statePassedTime);
        text += ",\"state\":";
        text += std::to_string(static_cast<int>(record.state));
        text += ",\"effect\":";
        text += std::to_string(static_cast<int>(record.effect));
        text += '}';
    }
    text += "]}";
    return text;
}

std::optional<SavePositionModel> SavePositionModel::Decode(const std::string& text) {
    engine::JsonValue json;
    try {
        json = engine::JsonValue::Parse(text);
    } catch (const std::exception&) {
        // Unreadable text gives no model, which a caller can tell from an empty list, decoded as a
        // model without records.
        return std::nullopt;
    }
    const engine::JsonValue* list = json.Find("data");
    if (!list || !list->IsArray()) {
        return std::nullopt;
    }
    SavePositionModel model;
    for (const engine::JsonValue& entry : list->AsArray()) {
        const engine::JsonValue* id = entry.Find("id");
        // The id is the one required field, since Find matches on nothing else; a bad entry costs
        // only itself.
        if (!id || !id->IsString()) {
            engine::Log::Warning("SavePositionService: a saved pose without an id is skipped: {0}",
                                 entry.Dump());
            continue;
        }
        SavePositionData record;
        record.id = id->AsString();
        record.position = ReadVector(entry, "position");
        record.eulerAngle = ReadVector(entry, "eulerAngle");
        record.locationType = ReadEnum<LocationType>(entry, "locationType");
        record.objectType = ReadEnum<InteractableObjectsBase::ObjectType>(entry, "objectType");
        record.statePassedTime = ReadFloat(entry, "statePassedTime");
        record.state = ReadEnum<InteractableObjectsBase::StateType>(entry, "state");
        record.effect = ReadEnum<InteractableObjectsBase::EffectType>(entry, "effect");
        model.data.push_back(std::move(record));
    }
    return model;
}

}  // namespace game::GameLocations
