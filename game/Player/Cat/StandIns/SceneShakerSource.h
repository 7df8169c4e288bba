#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/Player/Cat/Services/ICameraShakerSource.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Cat {

// The camera shaker of the scene, given once (stand-in for the scene environment's shaker).
class SceneShakerSource final : public ICameraShakerSource {
    ENGINE_TYPE_NAME(SceneShakerSource)

public:
    explicit SceneShakerSource(Utils::CameraShake::Shaker* shaker) : _shaker(shaker) {}
    Utils::CameraShake::Shaker* GetShaker() const override { return _shaker.Get(); }

private:
    engine::Ref<Utils::CameraShake::Shaker> _shaker;
};

}  // namespace game::Cat
