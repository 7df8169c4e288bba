/*
 * Builds one checker per JSON record and joins them all with a logical and: IsFit asks the
 * segments first, then the performed events.
 */
#include "packages/services-sdk/Flexor/ConditionsChecker.h"

namespace game::OrbexSdk::Flexor {

void ConditionsChecker::SetupSegmentsCheckers(const engine::JsonValue& segmentsData) {
    // A repeated setup replaces the earlier checks instead of adding to them.
    _segments.clear();
    for (const engine::JsonValue& data : segmentsData.AsArray()) {
        _segments.emplace_back(data);
    }
}

void ConditionsChecker::SetupPerformedEventCheckers(const engine::JsonValue& performedEventsData) {
    _performedEvents.clear();
    for (const engine::JsonValue& data : performedEventsData.AsArray()) {
        _performedEvents.emplace_back(data);
    }
}

bool ConditionsChecker::IsFit(const FitContext& context) const {
    // The checks have no side effects, so the first miss decides.
    for (const SegmentChecker& segment : _segments) {
        if (!segment.IsFit(context)) {
            return false;
        }
    }
    for (const PerformedEventChecker& performedEvent : _performedEvents) {
        if (!performedEvent.IsFit(context)) {
            return false;
        }
    }
    // Reached when nothing missed, which includes two empty lists, so a checker without records
    // fits every context.
    return true;
}

}  // namespace game::OrbexSdk::Flexor
