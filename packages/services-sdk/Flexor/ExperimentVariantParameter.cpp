/*
 * Reads one change that a variant makes to a parameter.
 */
#include "packages/services-sdk/Flexor/ExperimentVariantParameter.h"

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

ExperimentVariantParameter ExperimentVariantParameter::FromJson(const engine::JsonValue& data) {
    const JsonRecord record(data, "variant parameter");
    ExperimentVariantParameter parameter;
    parameter.Key = record.Text("key");
    // Read even when the default is to be used; ExperimentVariant::Apply then leaves it aside.
    parameter.Value = record.Member("value");
    parameter.UseDefaultValue = record.Bool("use_default_value");
    return parameter;
}

}  // namespace game::OrbexSdk::Flexor
