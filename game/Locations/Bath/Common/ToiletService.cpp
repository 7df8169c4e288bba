/*
 * Decides once which cabin holds the man and answers the cabins by counting their questions, since
 * they pass no identity. Water state is not held here: those calls are passed on to the restore
 * service under the object's id.
 */
#include "game/Locations/Bath/Common/ToiletService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game::Locations::Bath::Common {

void ToiletService::Initialize() {
    const float roll = engine::Random::Range(0.0f, 1.0f);
    // The integer range leaves out its upper bound, so with two cabins the index is 0 or 1.
    SetDraw(roll, engine::Random::Range(0, CabinsCount));
    engine::Log::Info("ToiletService: man in a cabin {0}, cabin {1}", _manShouldBeSpawned,
                      _selectedCabinIndex);
}

void ToiletService::SetDraw(float roll, int selectedCabinIndex) {
    // The comparison is strict: with a chance of 1.0, a roll of 0.3 gives a man but a roll of
    // exactly 1.0 does not.
    _manShouldBeSpawned = roll < ChanceToSeeMan;
    _selectedCabinIndex = selectedCabinIndex;
    _invokesCount = 0;
}

bool ToiletService::GetWaterState() {
    return engine::Random::Range(0.0f, 1.0f) < DirtyWaterChance;
}

bool ToiletService::CheckManInCabin() {
    const int asked = _invokesCount;
    _invokesCount = asked + 1;
    // A hit returns before the wrap below. With cabin 1 selected, the answers run false, true,
    // false, and the counter 1, 2, 0.
    if (_manShouldBeSpawned && asked == _selectedCabinIndex) {
        return true;
    }
    if (asked + 1 >= CabinsCount) {
        _invokesCount = 0;
    }
    return false;
}

bool ToiletService::IsWaterDirty(const std::string& id) const {
    return !Get<ObjectsRestore::IObjectsRestoreService>()->ItemProcessing(id);
}

void ToiletService::SetWaterDirty(const std::string& id) {
    Get<ObjectsRestore::IObjectsRestoreService>()->ForceRestoreObject(id);
}

void ToiletService::SetWaterClean(const ObjectsRestore::ObjectProcessingData& processingData) {
    Get<ObjectsRestore::IObjectsRestoreService>()->ForceUpdateObjectProcessing(processingData);
}

}  // namespace game::Locations::Bath::Common
