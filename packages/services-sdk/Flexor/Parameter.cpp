/*
 * Builds a parameter from its JSON record, reading the members strictly, so the first malformed
 * one throws and no half-read parameter results.
 */
#include "packages/services-sdk/Flexor/Parameter.h"

#include "engine/json/JsonError.h"
#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

Parameter::Parameter(const engine::JsonValue& data) {
    const JsonRecord record(data, "parameter");
    Id = record.Int32("id");
    Key = record.Text("key");
    DefaultValue = record.Member("value");
    Description = record.TextOrNull("description");
    for (const engine::JsonValue& entry : record.Array("conditions")) {
        ParameterValueByCondition value = ParameterValueByCondition::FromJson(entry);
        const std::int32_t conditionId = value.ConditionId;
        // try_emplace does not replace an existing entry, so a second value for condition 7 is
        // detected and refused instead of being dropped silently.
        if (!ValuesByConditions.try_emplace(conditionId, std::move(value)).second) {
            throw engine::JsonError("parameter " + Key + ": the condition " + std::to_string(conditionId) +
                                    " stands twice");
        }
    }
    // Runs after DefaultValue is read, since it copies it; a matching condition may replace the
    // selection later.
    SelectedVariant = Parameters::ParameterVariant(DefaultValue);
}

}  // namespace game::OrbexSdk::Flexor
