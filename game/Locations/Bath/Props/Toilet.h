#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Common/IToiletService.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class Transform;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

using RootNavigator = engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">;

// What the bathroom's emitters are given: the toilet service and the emitter base's catalogues, and, for
// the prize givers among them, the prize services (missing in scenes without them: no prize is given).
using BathEmitterUses = engine::Uses<
    Common::IToiletService, InteractableObjectsBase::IEffectAppliersService,
    InteractableObjectsBase::IPersistentEffectsRepository, InteractableObjectsBase::IStatableObjectRepository,
    engine::Optional<InteractableObjectsBase::IStateApplierService>,
    engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
    engine::Optional<Customization::ICustomizationService>, engine::Optional<engine::DiContainer>,
    engine::Optional<ObjectiveRewardSystem::IRewardService>, engine::Optional<RootNavigator>>;

// An emitter of the bathroom that takes its base's catalogues from its own list.
#define BATH_EMITTER_USES()                                                                             \
public:                                                                                                 \
    using UsesBase = ::game::Locations::Bath::Props::BathEmitterUses;                                   \
    using UsesList = UsesBase::UsesList;                                                                \
    void Construct() {                                                                                  \
        SetDependencies(UsesBase::Get<::game::InteractableObjectsBase::IEffectAppliersService>(),       \
                        UsesBase::Get<::game::InteractableObjectsBase::IPersistentEffectsRepository>(), \
                        UsesBase::Get<::game::InteractableObjectsBase::IStatableObjectRepository>());   \
    }                                                                                                   \
                                                                                                        \
protected:                                                                                              \
    using UsesBase::Get

// A toilet: a prop let go over it while its lid is open gets Water, or Dirt while its water is dirty; the
// flush button turns the handle and cleans the water, kept by the toilet service under the toilet's id.
class Toilet : public InteractableObjectsBase::InteractableObject, public BathEmitterUses {
public:
    ENGINE_COMPONENT(Toilet)
    ENGINE_FIELDS(Toilet);
    BATH_EMITTER_USES();

public:
    static constexpr float LID_OPEN_X = 0;
    static constexpr float LID_CLOSED_X = 85;
    static constexpr float LID_SECONDS = 0.65f;
    static constexpr float FLUSH_DOWN_SECONDS = 0.6f;
    static constexpr float FLUSH_UP_SECONDS = 0.35f;
    static constexpr float FLUSH_ANGLE = 30;

    void Start() final;
    void OnDestroy() final;

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;

    bool IsWaterDirty() const noexcept { return _isWaterDirty; }
    bool IsLidOpened() const noexcept { return _isLidOpened; }
    bool LidInteractable() const noexcept { return _lidInteractable; }

protected:
    virtual void StartStep();
    virtual void DestroyStep();
    virtual engine::Task<> FlushButtonClick();
    virtual void OnLidClick();

    // The handle down and back; a wait cancelled by the toilet's end kills it.
    engine::Task<> FlushAnimation();
    void SetWaterState(bool isWaterDirty);
    void ChangeWaterState(bool isWaterDirty);
    void SetEffect();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _flushButton;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _lid;
    bool _isWaterDirty = true;
    bool _isLidOpened = false;
    bool _lidInteractable = true;
    bool _flushInteractable = true;
    engine::Tween _lidTween;
    engine::Sequence _flushSequence;
    engine::Ref<engine::Transform> _lidTransform;
    engine::Ref<engine::Transform> _flushTransform;

private:
    void OnFlushButtonClick();

    engine::EventHandle _flushClick;
    engine::EventHandle _lidClick;
};

}  // namespace game::Locations::Bath::Props
