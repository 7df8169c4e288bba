#include "packages/services-sdk/Flexor/PerformedEventChecker.h"

#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

PerformedEventChecker::PerformedEventChecker(const engine::JsonValue& data) {
    const JsonRecord record(data, "performed event");
    _id = record.Int32("id");
    _eventName = record.Text("name");
    _eventCountValue = record.Int32("count");
    _condition = record.Text("condition");
}

bool PerformedEventChecker::IsFit(const FitContext& context) const {
    const auto found = context.EventCounters.find(_eventName);
    if (_condition == "not_set") {
        return found == context.EventCounters.end();
    }
    if (_condition.empty() || found == context.EventCounters.end()) {
        return false;
    }
    return TestNumeric(static_cast<float>(found->second), _condition, {static_cast<float>(_eventCountValue)});
}

}  // namespace game::OrbexSdk::Flexor
