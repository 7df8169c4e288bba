/*
 * Turns the saved object positions into JSON text and back, and finds records by id. Encode writes
 * the text by hand, with enums as their numbers. Decode is lenient: it gives up only when the text
 * does not parse or has no data array, while a bad entry is skipped and a bad field takes its
 * default, each reported in the problem list. A field that is simply absent takes its default
 * without a report.
 */
#include "game/World/GameLocations/SavePositionData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/json/EnumNames.h"
#include "engine/json/JsonValue.h"

namespace game::GameLocations {

namespace {

// The shortest text of the float, with ".0" on whole numbers (a non-finite value is written as 0.0).
void AppendNumber(std::string& text, float value) {
    if (!std::isfinite(value)) {
        text += "0.0";
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    const std::string_view written(digits, static_cast<std::size_t>(end - digits));
    text += written;
    // Text with neither a point nor an exponent is a whole number: 5 becomes 5.0, while 0.25 and
    // 1e+20 stay as they are.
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

// What a record's fields did not hold as they should; each such field reads as its default.
using Problems = std::vector<std::string>;

float ReadFloat(const engine::JsonValue& json, std::string_view key, Problems& problems) {
    const engine::JsonValue* value = json.Find(key);
    if (!value) {
        return 0.0f;
    }
    // The finite numbers of a float only: a cast of anything else is undefined.
    const double number = value->IsNumber() ? value->AsNumber() : std::nan("");
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    // This catches non-numbers as well as values beyond the float range, such as 1e39.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        problems.push_back(std::string(key) + " " + value->Dump());
        return 0.0f;
    }
    return static_cast<float>(number);
}

engine::Vector3 ReadVector(const engine::JsonValue& json, std::string_view key, Problems& problems) {
    const engine::JsonValue* value = json.Find(key);
    if (!value) {
        return engine::Vector3::zero;
    }
    if (!value->IsObject()) {
        problems.push_back(std::string(key) + " " + value->Dump());
        return engine::Vector3::zero;
    }
    return {ReadFloat(*value, "x", problems), ReadFloat(*value, "y", problems),
            ReadFloat(*value, "z", problems)};
}

// Accepts only integers that belong to a listed enum value, so a record never holds an unnamed
// one. For LocationType, 4 reads as BASEMENT, while 9 or a string is reported and reads as NONE,
// the zero value.
template <class E>
E ReadEnum(const engine::JsonValue& json, std::string_view key, Problems& problems) {
    const engine::JsonValue* value = json.Find(key);
    if (!value) {
        return E{};
    }
    if (value->IsInt()) {
        for (const auto& [listed, name] : engine::EnumNamesOf<E>()) {
            if (static_cast<std::int64_t>(listed) == value->AsInt()) {
                return listed;
            }
        }
    }
    problems.push_back(std::string(key) + " " + value->Dump());
    return E{};
}

}  // namespace

// A linear search that returns the first match if ids repeat. The pointer leads into the data
// vector, so adding or removing records can invalidate it.
SavePositionData* SavePositionModel::Find(const std::string& id) {
    for (SavePositionData& record : data) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const SavePositionData* SavePositionModel::Find(const std::string& id) const {
    // Casting const away is sound here because the other overload only reads and the result is
    // const again.
    return const_cast<SavePositionModel*>(this)->Find(id);
}

std::string SavePositionModel::Encode() const {
    // Written by hand, as the JSON utility would write it: every save re-encodes the whole model.
    std::string text;
    // An estimate that saves reallocations; longer text still grows the string as usual.
    text.reserve(64 + data.size() * 220);
    text += "{\"data\":[";
    bool first = true;
    for (const SavePositionData& record : data) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += "{\"id\":";
        // Goes through the JSON value so that quotes and other special characters in the id are
        // escaped.
        text += engine::JsonValue(record.id).Dump();
        text += ",\"position\":";
        AppendVector(text, record.position);
        text += ",\"eulerAngle\":";
        AppendVector(text, record.eulerAngle);
        text += ",\"locationType\":";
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

std::optional<SavePositionModel> SavePositionModel::Decode(const std::string& text,
                                                           std::vector<std::string>* problems) {
    Problems ignored;
    // Lets the code below report without checking for null; a caller that passes no list loses the
    // reports.
    Problems& found = problems ? *problems : ignored;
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
        // The id is the key for every lookup, so an entry without one could never be found and is
        // dropped.
        if (!id || !id->IsString()) {
            const std::string shown = entry.Dump();
            found.push_back("a pose without an id (" +
                            (shown.size() > 60 ? shown.substr(0, 57) + "..." : shown) + "), skipped");
            continue;
        }
        SavePositionData record;
        record.id = id->AsString();
        // Collected per record, so that each message can be given the id of the record it belongs
        // to.
        Problems fields;
        record.position = ReadVector(entry, "position", fields);
        record.eulerAngle = ReadVector(entry, "eulerAngle", fields);
        record.locationType = ReadEnum<LocationType>(entry, "locationType", fields);
        record.objectType = ReadEnum<InteractableObjectsBase::ObjectType>(entry, "objectType", fields);
        record.statePassedTime = ReadFloat(entry, "statePassedTime", fields);
        record.state = ReadEnum<InteractableObjectsBase::StateType>(entry, "state", fields);
        record.effect = ReadEnum<InteractableObjectsBase::EffectType>(entry, "effect", fields);
        for (std::string& field : fields) {
            found.push_back("\"" + record.id + "\" " + field.substr(0, 60) + " (read as its default)");
        }
        model.data.push_back(std::move(record));
    }
    return model;
}

}  // namespace game::GameLocations
