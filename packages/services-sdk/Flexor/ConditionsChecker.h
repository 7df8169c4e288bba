#pragma once

#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/FitContext.h"
#include "packages/services-sdk/Flexor/PerformedEventChecker.h"
#include "packages/services-sdk/Flexor/SegmentChecker.h"

namespace game::OrbexSdk::Flexor {

// A conjunction of segment and performed-event checks; no checks fit everyone.
class ConditionsChecker {
public:
    // Both throw engine::JsonError for a malformed record or a value that is not an array.
    void SetupSegmentsCheckers(const engine::JsonValue& segmentsData);
    void SetupPerformedEventCheckers(const engine::JsonValue& performedEventsData);

    bool IsFit(const FitContext& context) const;

private:
    std::vector<SegmentChecker> _segments;
    std::vector<PerformedEventChecker> _performedEvents;
};

}  // namespace game::OrbexSdk::Flexor
