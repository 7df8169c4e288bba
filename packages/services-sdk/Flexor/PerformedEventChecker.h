#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/BaseConditionChecker.h"
#include "packages/services-sdk/Flexor/FitContext.h"

namespace game::OrbexSdk::Flexor {

// Whether an event was tracked a number of times on this installation (the SDK's event counters, by the
// name sent to the event tracker). "not_set" fits an event never counted; other operators compare the
// count with `_eventCountValue` and never fit an event never counted; "set" is not an operator here.
class PerformedEventChecker : private BaseConditionChecker {
public:
    // From a performed-event record {"id", "name", "count", "condition"}; throws engine::JsonError when
    // it is malformed.
    explicit PerformedEventChecker(const engine::JsonValue& data);

    std::int32_t Id() const { return _id; }
    bool IsFit(const FitContext& context) const;

private:
    std::int32_t _id = 0;
    std::string _eventName;
    std::int32_t _eventCountValue = 0;
    std::string _condition;
};

}  // namespace game::OrbexSdk::Flexor
