/*
 * Builds a condition from its JSON record and hands the segment and performed-event lists to the
 * ConditionsChecker that later answers IsFit.
 */
#include "packages/services-sdk/Flexor/Condition.h"

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

Condition::Condition(const engine::JsonValue& data) {
    const JsonRecord record(data, "condition");
    _id = record.Int32("id");
    _name = record.Text("name");
    _priority = record.Int32("priority");
    // Neither result is kept; the lists are read again through Member below.
    record.Array("segments");
    record.Array("performed_events");
    _conditionsChecker.SetupSegmentsCheckers(record.Member("segments"));
    _conditionsChecker.SetupPerformedEventCheckers(record.Member("performed_events"));
}

}  // namespace game::OrbexSdk::Flexor
