/*
 * Declares a toilet driven by two pieces of state: the broken flag and the reference to trash in
 * the bowl. The flag decides which objects and clicks are accepted, and the reference decides what
 * a flush does and what the next repair gives. Outside code enters through IsInteractable and
 * Interact, while the step, lid and flush overrides are private and are reached through the base
 * class. Three tween handles are kept so that DestroyStep can stop whatever is running.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Locations/Bath/Props/BrokenToiletMeshData.h"
#include "game/Locations/Bath/Props/Toilet.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace game::Customization {
class ICustomizable;
}

namespace game::Locations::Bath::Props {

using RootNavigator = engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">;

// The toilet that starts broken: it ignores its lid and flush, a plunger pumps it whole and the first
// repair gives the objective's prize; trash flushed into it clogs it again, and the next repair shoots the
// trash back out, wet, instead of a prize. The prize services are missing in scenes without them: no prize
// is given.
class BrokenToilet final
    : public engine::UsesMore<
          Toilet, engine::Optional<InteractableObjectsBase::IStateApplierService>,
          engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<Customization::ICustomizationService>, engine::Optional<engine::DiContainer>,
          engine::Optional<ObjectiveRewardSystem::IRewardService>, engine::Optional<RootNavigator>> {
public:
    ENGINE_COMPONENT(BrokenToilet)
    ENGINE_FIELDS(BrokenToilet);

    static constexpr float PLUNGER_MOVE_SECONDS = 0.5f;
    static constexpr float PUMP_DEPTH = 0.3f;
    static constexpr float PUMP_SECONDS = 0.3f;
    // One loop is a stroke down and one up, 0.6 s together, so three take 1.8 s. With the 0.5 s
    // approach, a repair takes effect after about 2.3 s.
    static constexpr int PUMP_LOOPS = 3;
    static constexpr float PLUNGER_FINISH_SECONDS = 1.0f;
    static constexpr float PRIZE_DELAY = 1.0f;
    // Wait between placing the trash at the outlet and waking its collider; one more end of frame
    // passes before the throw.
    static constexpr float TRASH_SHOW_DELAY = 0.5f;
    static constexpr float TRASH_FLIGHT_SECONDS = 0.5f;
    static constexpr float TRASH_FLIGHT_RISE = 2.5f;
    // Absolute local scale at the end of the flight, not a factor of the object's own scale.
    static constexpr float TRASH_FLIGHT_SCALE = 0.65f;

    bool IsBroken() const noexcept { return _isBroken; }
    // True from the start of the trash's flight, through the clog, until the next repair takes the
    // reference; so it can be true while IsBroken is still false.
    bool HasTrashWaiting() const { return _trashStatableObject.Get() != nullptr; }

    void Interact(InteractableObjectsBase::StatableObject& object) override;
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;

private:
    void StartStep() override;
    void DestroyStep() override;
    engine::Task<> FlushButtonClick() override;
    void OnLidClick() override;

    void ChangeToiletState(bool isBroken);
    engine::Task<> FixToilet(engine::Ref<InteractableObjectsBase::StatableObject> plunger);
    engine::Task<> PlungerAnimation(engine::Transform& plunger);
    // Also handles the return of flushed trash, which comes before any question of rewards.
    engine::Task<> SpawnPrize();
    void AnimateCustomizable(Customization::ICustomizable& item);
    // `scale`: the local scale the trash comes back with.
    engine::Task<> AnimateTrash(engine::Ref<engine::GameObject> trash, engine::Vector3 scale);
    void TrashInteraction(InteractableObjectsBase::StatableObject& trash);

    engine::Ref<engine::Transform> _prizeInstantiatePoint;
    engine::Ref<engine::Transform> _plungerPoint;
    // May be empty; the plunger then ends where it pumped.
    engine::Ref<engine::Transform> _finishPlungerPoint;
    // Used for the first prize only; later rewards come from the reward service.
    engine::TemplateName _prizePrefab;
    // Objects shown while broken and hidden while whole.
    std::vector<engine::Ref<engine::GameObject>> _brokenDetails;
    std::vector<BrokenToiletMeshData> _meshesToChange;
    engine::Ref<engine::ParticleSystem> _breakVFX;
    engine::Ref<engine::ParticleSystem> _fixVFX;
    engine::Ref<engine::ParticleSystem> _waterSplashFX;
    bool _isBroken = true;
    // Multiplies the outlet's forward direction when trash is thrown out.
    float _forceTrashJump = 9;

    engine::Ref<InteractableObjectsBase::StatableObject> _trashStatableObject;
    // Belongs to the trash held in _trashStatableObject; both are set together in
    // TrashInteraction.
    engine::Vector3 _trashScale = engine::Vector3::one;
    engine::Sequence _paperTween;
    engine::Tween _plungerMoveTween;
    // Holds the pumping first and then the finish move, so one Kill covers either phase.
    engine::Sequence _sequence;
};

}  // namespace game::Locations::Bath::Props
