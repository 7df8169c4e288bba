#pragma once

#include <memory>
#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Locations::Market::EggStand {

// The mall's stand with an empty cradle for the golden egg. The egg let go over it flies onto the cradle,
// is removed and a fixed egg model shows there for good (saved), and a customisation prize grows out of
// the stand, flies to the camera, shows on the rewards screen and joins the found items. The stand takes
// one egg per save.
//
// The prize grows under the stand: when the stand goes before the prize has reached the found items, the
// item is recorded as found there and then, so the one-time prize is never lost.
class EggStand final
    : public engine::UsesMore<
          InteractableObjectsBase::InteractableObject, Core::Services::Saving::ISavingService,
          engine::DiContainer, engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
          engine::Optional<Customization::ICustomizationService>> {
public:
    ENGINE_COMPONENT(EggStand)
    ENGINE_FIELDS(EggStand);

    static inline const Core::Services::Saving::SaveKey<bool> EGG_UNLOCKED{"EGG_UNLOCKED"};
    static constexpr float EGG_FLY_DURATION = 0.6f;
    static constexpr float PRIZE_GROW_DURATION = 0.6f;
    static constexpr float EGG_REST = 0.3f;

    void Start() override;
    void OnDestroy() override;

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;

    bool IsUnlocked() const { return _eggUnlocked && _eggUnlocked->Item(); }
    // The prize while it grows or flies; null before and once it has been handed over.
    engine::GameObject* Prize() const { return _prize.Get(); }

private:
    void FlyEgg(InteractableObjectsBase::StatableObject& egg);
    void FlyAnimationFinished(engine::Ref<InteractableObjectsBase::StatableObject> egg);
    void DestroyStatableObject(InteractableObjectsBase::StatableObject& egg);
    void GetReward();
    void MovePrizeToInventory();
    void HandPrizeOver();

    engine::Ref<engine::Transform> _eggTargetTransform;
    engine::Ref<engine::GameObject> _eggOnStand;
    engine::TemplateName _prizePrefab;
    engine::Ref<engine::Transform> _prizeSpawnPoint;
    engine::Ref<engine::ParticleSystem> _eggSetupParticleSystem;

    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _eggUnlocked;
    engine::Sequence _eggSequence;
    engine::Tween _prizeTween;
    engine::Ref<engine::GameObject> _prize;
};

}  // namespace game::Locations::Market::EggStand
