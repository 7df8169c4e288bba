/*
 * Counts a use of a breakable type in both of its counters. Each stops at the largest int, because
 * going past it would be undefined behaviour.
 */
#include "game/World/BreakableObjectsService/BreakableObjectsService.h"

#include <limits>

namespace game::BreakableObjectsService {

namespace {

void AddOne(int& count) {
    if (count < std::numeric_limits<int>::max()) {
        ++count;
    }
}

}  // namespace

void BreakableObjectsService::IncrementUsage(BreakableObjectType type) {
    AddOne(_sessionUsagesCount[type]);
    AddOne(_interactionUsagesCount[type]);
}

}  // namespace game::BreakableObjectsService
