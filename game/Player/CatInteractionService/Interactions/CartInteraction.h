#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/CartInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"
#include "game/World/GameLocations/ILocationService.h"

namespace engine {
class Transform;
}
namespace game::GameLocations {
struct LocationSwitchData;
}

namespace game::CatInteractionService::Interactions {

// The cat rides in the shopping cart (argument 0) while the player pushes the cart; when the cart tips the
// cat is flung out along a short arc and the ride finishes by itself 2.05 s later. Finished or cancelled,
// the cat walks back to the cart's floor point, and a ride that changed the needs gains mood. The walk of a
// cancelled ride runs on by itself and ends when its location starts to unload.
class CartInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService, Properties::IPropertiesProvider,
                          GameLocations::ILocationService>,
      public ICatAnimatedInteraction,
      public std::enable_shared_from_this<CartInteraction> {
    ENGINE_TYPE_NAME(CartInteraction)

public:
    static constexpr float MOOD_DIFF = 0.1f;
    static constexpr float FALL_DURATION = 0.5f;
    static constexpr float FALL_END_DELAY = 0.25f;
    static constexpr float PARTICLES_DELAY = 0.2f;
    static constexpr float LANDED_DURATION = 1.6f;
    static constexpr float RETURN_DURATION = 1.5f;
    static constexpr float CANCEL_RETURN_DURATION = 1.0f;
    static constexpr float TURN_DURATION = 0.3f;

    ~CartInteraction() override;

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return _waitUntil; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    // `keepAlive` holds the interaction while a fall or a cancelled ride's walk outlives the service's run.
    engine::Task<> CartFall(int direction, std::shared_ptr<CartInteraction> keepAlive);
    engine::Task<> WalkBack(engine::CancellationToken token, std::shared_ptr<CartInteraction> keepAlive);
    void OnLocationLoadingStarted(const GameLocations::LocationSwitchData& data);
    void Unsubscribe();

    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Vector3 _startPosition;
    engine::Tween _moveTween;
    engine::Tween _rotationTween;
    std::shared_ptr<Arguments::CartInteractionArguments> _cartArguments;
    engine::CancellationToken _cancellationToken;
    bool _isCancel = false;
    bool _waitUntil = false;
    bool _walking = false;
    engine::EventHandle _locationHandle;
    bool _subscribed = false;
};

}  // namespace game::CatInteractionService::Interactions
