#pragma once

#include "engine/math/Vector3.h"
#include "game/World/CollectableCreator/CollectableFactoryArgs.h"

namespace game::CollectableCreator {

class ICollectable;

class ICollectableFactory {
public:
    virtual ~ICollectableFactory() = default;
    // The rebuilt item at `position`, or null when its kind has no template.
    virtual ICollectable* Create(const CollectableFactoryArgs& args, const engine::Vector3& position) = 0;
};

}  // namespace game::CollectableCreator
