#pragma once

#include "game/Data/BreakableObjectType.h"

namespace game::BreakableObjectsService {

// The rides' usage counts of this run: one since the ride last started clean or was repaired (session),
// one for the current visit (interaction). Kept in memory only.
class IBreakableObjectsService {
public:
    virtual ~IBreakableObjectsService() = default;
    // Adds one to both counts of the type.
    virtual void IncrementUsage(BreakableObjectType type) = 0;
    virtual void ResetSessionUsage(BreakableObjectType type) = 0;
    virtual void ResetInteractionUsage(BreakableObjectType type) = 0;
    virtual int GetSessionUsagesCount(BreakableObjectType type) = 0;
    virtual int GetInteractionUsagesCount(BreakableObjectType type) = 0;
};

}  // namespace game::BreakableObjectsService
