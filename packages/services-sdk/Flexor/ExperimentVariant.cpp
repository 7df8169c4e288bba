/*
 * Reads one variant of an experiment and applies its changes to the parameter list by selecting
 * values in place.
 */
#include "packages/services-sdk/Flexor/ExperimentVariant.h"

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

ExperimentVariant::ExperimentVariant(const engine::JsonValue& data) {
    const JsonRecord record(data, "variant");
    Id = record.Int32("id");
    Name = record.Text("name");
    // A null arrives as 0, which ChooseVariant takes as having no share of its own.
    Percentage = record.FloatOrNull("percentage");
    for (const engine::JsonValue& parameter : record.Array("parameters")) {
        Parameters.push_back(ExperimentVariantParameter::FromJson(parameter));
    }
}

ExperimentVariant::ExperimentVariant(std::int32_t id, float percentage,
                                     std::vector<ExperimentVariantParameter> parameters)
    : Id(id), Percentage(percentage), Parameters(std::move(parameters)) {}

void ExperimentVariant::Apply(std::vector<Parameter>& parameters) const {
    for (const ExperimentVariantParameter& change : Parameters) {
        for (Parameter& parameter : parameters) {
            if (parameter.Key == change.Key) {
                // The default comes from the parameter, not from the change, whose Value is then
                // ignored. If two changes name the same key, the later one decides the selected
                // value.
                parameter.SelectValueVariant(change.UseDefaultValue ? parameter.DefaultValue : change.Value);
                break;
            }
        }
    }
}

}  // namespace game::OrbexSdk::Flexor
