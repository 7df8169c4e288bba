/*
 * Reads an experiment record into public fields and gives its two check lists to the private
 * ConditionsChecker behind IsFit. Any failure leaves by exception, so no half-read experiment
 * exists.
 */
#include "packages/services-sdk/Flexor/Experiment.h"

#include "engine/json/JsonError.h"
#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

Experiment::Experiment(const engine::JsonValue& data) {
    const JsonRecord record(data, "experiment");
    Id = record.Int32("id");
    Name = record.Text("name");
    Description = record.TextOrNull("description");
    const std::string status = record.Text("status");
    // The match is exact and case-sensitive: "running" is accepted, "Running" is refused.
    const std::optional<ExperimentStatus> parsed = engine::EnumFromString<ExperimentStatus>(status);
    if (!parsed) {
        throw engine::JsonError("experiment record, member \"status\": unknown status \"" + status + "\"");
    }
    Status = *parsed;
    IsNewUsersOnly = record.Bool("new_users_only");
    Percentage = record.Float("percentage");
    for (const engine::JsonValue& variant : record.Array("variants")) {
        // Document order is kept, and ChooseVariant depends on it when it adds up the shares.
        Variants.emplace_back(variant);
    }
    record.Array("segments");
    record.Array("performed_events");
    _conditionsChecker.SetupSegmentsCheckers(record.Member("segments"));
    _conditionsChecker.SetupPerformedEventCheckers(record.Member("performed_events"));
}

}  // namespace game::OrbexSdk::Flexor
