#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/BaseConditionChecker.h"
#include "packages/services-sdk/Flexor/FitContext.h"

namespace game::OrbexSdk::Flexor {

// Whether one device or user property (`_option`) is in a segment. "set" and "not_set" only ask whether
// the property table has the name. Other operators need values and a property that holds something, and
// test it by `_valueType`: "numeric" (numbers, or texts that read as one number; anything else never
// fits), "string" or "version"; any other type never fits.
class SegmentChecker : private BaseConditionChecker {
public:
    // From a segment record {"id", "type", "value", "option", "condition"}; throws engine::JsonError
    // when it is malformed.
    explicit SegmentChecker(const engine::JsonValue& data);

    std::int32_t Id() const { return _id; }
    bool IsFit(const FitContext& context) const;

private:
    std::int32_t _id = 0;
    std::string _valueType;
    std::vector<engine::JsonValue> _values;
    std::string _option;
    std::string _condition;
};

}  // namespace game::OrbexSdk::Flexor
