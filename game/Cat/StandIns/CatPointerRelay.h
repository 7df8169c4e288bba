#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}
namespace game::GameLocations {
class IPathService;
}

namespace game::Cat {

class ICatInputProcessor;
class ISpawnCatService;

// Stand-in for the scene input and the rigidbody connector, for the cat only: a press whose sphere cast
// hits a body of the cat's layer holds the cat, every physics step moves the hold after the finger as the
// connector does (0.8 below the finger, easing in, on the path depth), and the release lets go. Presses
// elsewhere are ignored.
class CatPointerRelay final : public engine::IInitializable,
                              public engine::ITickable,
                              public engine::IDisposable {
    ENGINE_TYPE_NAME(CatPointerRelay)

public:
    static constexpr float CAST_RADIUS = 0.17f;
    static constexpr float CAT_UP_DELTA = -0.8f;
    static constexpr float MOVING_SPEED = 7.0f;
    // Stand-in borders of the location.
    static constexpr float MIN_X = -8.0f;
    static constexpr float MAX_X = 8.0f;
    static constexpr float MIN_Y = 0.0f;
    static constexpr float MAX_Y = 6.0f;

    using Inject = engine::Deps<ICatInputProcessor, ISpawnCatService, GameLocations::IPathService>;
    CatPointerRelay(std::shared_ptr<ICatInputProcessor> inputProcessor,
                    std::shared_ptr<ISpawnCatService> spawnCatService,
                    std::shared_ptr<GameLocations::IPathService> pathService);
    ~CatPointerRelay() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

private:
    void Drag();
    // The finger's world point on the path's depth, when there is a camera.
    bool PointerWorld(engine::Vector3& world) const;
    engine::Rigidbody* BodyUnderPointer() const;

    std::shared_ptr<ICatInputProcessor> _inputProcessor;
    std::shared_ptr<ISpawnCatService> _spawnCatService;
    std::shared_ptr<GameLocations::IPathService> _pathService;
    std::shared_ptr<engine::IDisposable> _fixedSteps;
    bool _isCatConnected = false;
};

}  // namespace game::Cat
