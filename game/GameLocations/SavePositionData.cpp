#include "game/GameLocations/SavePositionData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"

namespace game::GameLocations {

namespace {

// The shortest text of the float, as a number (a non-finite value is written as 0).
engine::JsonValue Number(float value) {
    if (!std::isfinite(value)) {
        return engine::JsonValue(0);
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    *end = '\0';
    return engine::JsonValue(std::strtod(text, nullptr));
}

engine::JsonValue Vector(const engine::Vector3& v) {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    json.Append("x", Number(v.x));
    json.Append("y", Number(v.y));
    json.Append("z", Number(v.z));
    return json;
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
    if (!value || !value->IsObject()) {
        return engine::Vector3::zero;
    }
    return {ReadFloat(*value, "x"), ReadFloat(*value, "y"), ReadFloat(*value, "z")};
}

template <class E>
E ReadEnum(const engine::JsonValue& json, std::string_view key) {
    const engine::JsonValue* value = json.Find(key);
    return value && value->IsInt() ? static_cast<E>(value->AsInt()) : E{};
}

}  // namespace

SavePositionData* SavePositionModel::Find(const std::string& id) {
    for (SavePositionData& record : data) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const SavePositionData* SavePositionModel::Find(const std::string& id) const {
    return const_cast<SavePositionModel*>(this)->Find(id);
}

std::string SavePositionModel::Encode() const {
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const SavePositionData& record : data) {
        engine::JsonValue json = engine::JsonValue::MakeObject();
        json.Append("id", engine::JsonValue(record.id));
        json.Append("position", Vector(record.position));
        json.Append("eulerAngle", Vector(record.eulerAngle));
        json.Append("locationType", engine::JsonValue(static_cast<int>(record.locationType)));
        json.Append("objectType", engine::JsonValue(static_cast<int>(record.objectType)));
        json.Append("statePassedTime", Number(record.statePassedTime));
        json.Append("state", engine::JsonValue(static_cast<int>(record.state)));
        json.Append("effect", engine::JsonValue(static_cast<int>(record.effect)));
        list.PushBack(std::move(json));
    }
    engine::JsonValue model = engine::JsonValue::MakeObject();
    model.Append("data", std::move(list));
    return model.Dump();
}

std::optional<SavePositionModel> SavePositionModel::Decode(const std::string& text) {
    engine::JsonValue json;
    try {
        json = engine::JsonValue::Parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const engine::JsonValue* list = json.Find("data");
    if (!list || !list->IsArray()) {
        return std::nullopt;
    }
    SavePositionModel model;
    for (const engine::JsonValue& entry : list->AsArray()) {
        const engine::JsonValue* id = entry.Find("id");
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
