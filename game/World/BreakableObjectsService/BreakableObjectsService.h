/*
 * Keeps two counters per breakable type that rise together but are reset separately. For example,
 * after two uses, an interaction reset and one more use, the session count is 3 and the
 * interaction count is 1.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "game/World/BreakableObjectsService/IBreakableObjectsService.h"
#include "tsl/ordered_map.h"

namespace game::BreakableObjectsService {

// Both counts start at 0 for every type and saturate instead of wrapping.
class BreakableObjectsService final : public IBreakableObjectsService {
    ENGINE_TYPE_NAME(BreakableObjectsService)

public:
    void IncrementUsage(BreakableObjectType type) override;
    void ResetSessionUsage(BreakableObjectType type) override { _sessionUsagesCount[type] = 0; }
    void ResetInteractionUsage(BreakableObjectType type) override { _interactionUsagesCount[type] = 0; }
    // Looking up a type not seen before inserts it with 0, so even a read can change the map and
    // the getter can't be const.
    int GetSessionUsagesCount(BreakableObjectType type) override { return _sessionUsagesCount[type]; }
    int GetInteractionUsagesCount(BreakableObjectType type) override { return _interactionUsagesCount[type]; }

private:
    tsl::ordered_map<BreakableObjectType, int> _sessionUsagesCount;
    tsl::ordered_map<BreakableObjectType, int> _interactionUsagesCount;
};

}  // namespace game::BreakableObjectsService
