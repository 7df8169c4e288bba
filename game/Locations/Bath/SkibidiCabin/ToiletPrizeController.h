#pragma once

#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::SkibidiCabin {

// The locked cabin's prize, once per visit: the fixed first prize while the SkibidiToilet objective was
// never marked, later a draw. It grows out of its spawn point to a hover point and is handed over: a
// customisation item flies to the camera and the rewards screen. The objective is marked when the prize is
// handed over, or when the player takes hold of a prize left floating.
class ToiletPrizeController final
    : public engine::Component,
      public engine::Uses<
          engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>,
          engine::Optional<engine::DiContainer>, engine::Optional<ObjectiveRewardSystem::IRewardService>,
          engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
          engine::Optional<Customization::ICustomizationService>,
          engine::Optional<Inventory::IInventoryService>> {
public:
    ENGINE_COMPONENT(ToiletPrizeController)
    ENGINE_FIELDS(ToiletPrizeController);

    static constexpr float SPAWN_DURATION = 0.5f;
    static constexpr float RISE_DELAY = 0.25f;

    engine::Task<> CreatePrize();
    bool PrizeCreated() const noexcept { return _prizeCreated; }
    void SetPrizeCreated(bool value) noexcept { _prizeCreated = value; }
    void Initialize() { _prizeCreated = false; }
    // The objective's cooldown runs.
    bool PrizeTaken() const;
    engine::Rigidbody* Prize() const { return _prize.Get(); }

    void OnDestroy() override;

private:
    void TryCollectPrize(engine::GameObject& prize);
    void HandleItemPicked(engine::Rigidbody* body);
    void MarkObjective();

    engine::Ref<engine::Transform> _itemSpawnPoint;
    engine::Ref<engine::Transform> _flightPointp;
    engine::TemplateName _prizePrefab;
    engine::Ref<engine::ParticleSystem> _prizeParticle;

    engine::Sequence _prizeSequence;
    engine::Ref<engine::Rigidbody> _prize;
    bool _prizeCreated = false;
    bool _marked = false;
    engine::EventHandle _picked;
    bool _listening = false;
};

}  // namespace game::Locations::Bath::SkibidiCabin
