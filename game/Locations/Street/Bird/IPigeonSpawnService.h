#pragma once

#include "engine/async/Task.h"

namespace game::Locations::Street::Bird {

class PigeonSpawnPoint;

// The street's pigeon: the points where one may land, and the roll that brings it.
class IPigeonSpawnService {
public:
    virtual ~IPigeonSpawnService() = default;
    // A point added twice counts once.
    virtual void RegisterSpawnPoint(PigeonSpawnPoint& point) = 0;
    virtual engine::Task<> TrySpawnBird() = 0;
};

}  // namespace game::Locations::Street::Bird
