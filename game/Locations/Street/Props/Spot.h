#pragma once

#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Collider;
class DiContainer;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

class Shovel;

// The street's sand heap, a dig spot. A tap wiggles the item sticking out of it. The shovel let go over
// it flies to its digging pose and digs twice while the heap caves in (blend shapes 0, 2, 1, 3 at 0.48,
// 1.36, 2.73 and 3.61 s after the pose is reached); then it goes into the inventory, or back beside the
// heap when the inventory is full, and a prize comes up: the heap's own first prize, later a draw of the
// StreetHeap objective. The objective rests from the moment the prize is handed over (currency granted,
// a customisation item recorded as found, an item taken into the inventory, or a prize left lying in the
// world taken hold of); while it rests the heap starts dug out and accepts nothing. A heap destroyed
// while digging gives nothing. In a scene without the reward, inventory, flight or customisation services
// the heap stands idle.
class Spot final
    : public engine::UsesMore<
          InteractableObjectsBase::InteractableObject, engine::Optional<engine::DiContainer>,
          Cat::PropsInteraction::IRigidbodyConnectorService, engine::Optional<Inventory::IInventoryService>,
          engine::Optional<ObjectiveRewardSystem::IRewardService>,
          engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
          engine::Optional<Customization::ICustomizationService>> {
public:
    ENGINE_COMPONENT(Spot)
    ENGINE_FIELDS(Spot);

    static constexpr int BLEND_SHAPES = 4;
    static constexpr float DUG_WEIGHT = 100.0f;
    static constexpr float SHOVEL_FLIGHT_SECONDS = 0.5f;
    static constexpr float AFTER_DIG_SECONDS = 0.25f;
    static constexpr float SQUASH = 0.9f;
    static constexpr float SQUASH_SECONDS = 0.25f;
    static constexpr float WIGGLE_SECONDS = 0.2f;
    static constexpr float WIGGLE_STRENGTH = 0.05f;
    static constexpr int WIGGLE_VIBRATO = 3;
    static constexpr const char* PRIZE_LAYER = "Default";

    // The shovel (kind Shovel) while the heap is ready.
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    // The shovel let go over the heap starts the dig.
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    void HandleClick();

    bool CanActivate() const noexcept { return _canActivate; }
    // The prize lying in the world that starts the cooldown once taken hold of, or null.
    engine::Rigidbody* PrizeBody() const;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> LaunchDigging(engine::Ref<Shovel> shovel);
    engine::Task<> PlayAnimation(engine::Ref<Shovel> shovel);
    engine::Task<> ReturnShovel(engine::Ref<Shovel> shovel);
    void DigSandHeap(int index, engine::Vector3 defaultScale);
    void CreateReward();
    void SpawnPrize(engine::GameObject& prize);
    void HandlePrizeTaken(engine::Rigidbody* body);
    void MarkAsUsed(const char* why);
    engine::Transform& HeapTransform();

    engine::Ref<engine::SkinnedMeshRenderer> _heap;
    engine::Ref<engine::Transform> _hidenItem;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::ParticleSystem> _digParticle;
    engine::Ref<engine::Transform> _prizePoint;
    engine::Ref<engine::Transform> _showelPoint;
    engine::Ref<engine::Transform> _shovelReturnPoint;
    engine::Ref<engine::ParticleSystem> _shineParticle;
    engine::Ref<engine::Collider> _collider;
    engine::TemplateName _defaultPrize;

    bool _canActivate = true;
    engine::Sequence _shovelSequence;
    engine::Sequence _digSequence;
    engine::Tween _shakeTween;
    engine::Ref<engine::Rigidbody> _prizeRigidbody;
    engine::EventHandle _click;
    engine::EventHandle _prizeTaken;
};

}  // namespace game::Locations::Street::Props
