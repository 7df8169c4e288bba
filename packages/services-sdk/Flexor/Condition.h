#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ConditionsChecker.h"
#include "packages/services-sdk/Flexor/FitContext.h"

namespace game::OrbexSdk::Flexor {

// A segment of devices and users with a priority (higher wins), under which parameters take other
// values.
class Condition {
public:
    // From a condition record {"id", "name", "priority", "segments", "performed_events"}; throws
    // engine::JsonError when it is malformed.
    explicit Condition(const engine::JsonValue& data);

    std::int32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    std::int32_t Priority() const { return _priority; }

    bool IsFit(const FitContext& context) const { return _conditionsChecker.IsFit(context); }

private:
    std::int32_t _id = 0;
    std::string _name;
    std::int32_t _priority = 0;
    ConditionsChecker _conditionsChecker;
};

}  // namespace game::OrbexSdk::Flexor
