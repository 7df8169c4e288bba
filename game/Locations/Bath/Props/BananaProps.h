/*
 * Declares the banana's tuning values, its trigger entry points and the state that decides whether
 * a touch counts. The floor flag, the cat reference and the cool-down service together feed
 * Opportunity, which the trigger path asks before it calls the virtual Interact. A derived class
 * can replace that reaction and still use FallInteract, CastParticleIn and CatComponent, while the
 * hop stays private.
 */
#pragma once

#include <memory>

#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/tween/Tween.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Player/Cat/Services/ICatFellService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine
namespace game::Cat {
class Cat;
}

namespace game::Locations::Bath::Props {

// A banana on the floor: the walking cat that touches it while it lies on the floor slips, and it hops
// aside. During the fall cool-down its layer lets the cat's bodies pass.
class BananaProps
    : public engine::UsesMore<InteractableObjectsBase::StatableObject,
                              CatInteractionService::ICatInteractionService, Cat::ICatFellService,
                              Cat::ISpawnCatService, engine::Optional<Properties::IPropertiesProvider>,
                              engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>>,
      public engine::ITriggerListener {
public:
    ENGINE_COMPONENT(BananaProps)
    ENGINE_FIELDS(BananaProps);

    static constexpr const char* RAGDOLL_CAT_LAYER = "RagdollCat";
    static constexpr const char* CAT_BODY_LAYER = "TransparentFX";
    static constexpr const char* FLOOR = "EnvironmentCollider";
    static constexpr const char* IGNORE_CAT_LAYER = "IgnoreCat";
    // Sideways travel along world x, in either direction.
    static constexpr float JUMP_DISTANCE = 2.5f;
    static constexpr float JUMP_HEIGHT = 1.75f;
    static constexpr float JUMP_SECONDS = 0.5f;

    void Construct();

    bool OnFloor() const noexcept { return _onFloor; }
    // Changes nothing, so it can be asked at any time without starting a slip.
    bool Opportunity() const;

    void Init() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

protected:
    // The base version starts the hop and waits for the fall; an override that skips FallInteract
    // also skips the cool-down.
    virtual engine::Task<> Interact();
    engine::Task<> FallInteract();
    void CastParticleIn(const engine::Vector3& position);
    Cat::Cat* CatComponent() const;

    // The cool-down subscription; reset after disposal so that it is disposed once.
    std::shared_ptr<engine::IDisposable> _disposable;

private:
    engine::Task<> AwaitCat();
    engine::Task<> Jump();
    void CheckInteractionOpportunity();

    engine::Ref<engine::Rigidbody> _rigidbody;
    // Handed to ApplyCoolDown on each slip.
    float _glideCooldown = 10;
    engine::Ref<engine::ParticleSystem> _glideParticle;
    engine::Tween _jumpTween;
    // Follows floor trigger entries and exits, and starts false, so a banana that has not yet met
    // the floor can't slip the cat.
    bool _onFloor = false;
    engine::Ref<Cat::Cat> _cat;
    // Valid from Init on; 0 is just a placeholder before that.
    int _defaultLayer = 0;
};

}  // namespace game::Locations::Bath::Props
