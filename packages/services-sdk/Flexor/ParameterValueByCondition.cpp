/*
 * Reads one conditional value strictly: the condition id must be a 32-bit whole number, while the
 * value may be of any JSON kind, null included.
 */
#include "packages/services-sdk/Flexor/ParameterValueByCondition.h"

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

ParameterValueByCondition ParameterValueByCondition::FromJson(const engine::JsonValue& data) {
    const JsonRecord record(data, "conditional value");
    ParameterValueByCondition value;
    value.ConditionId = record.Int32("condition_id");
    value.Value = record.Member("value");
    return value;
}

}  // namespace game::OrbexSdk::Flexor
