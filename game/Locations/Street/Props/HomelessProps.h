#pragma once

#include <memory>
#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Animator;
class DiContainer;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// The homeless man who sometimes sleeps by his pallet (rolled at every start against the remote percent,
// never while his objective rests). Clean food let go over him is eaten: he wakes up happily and 1.9 s
// later leaves a prize (his first prize once ever, then a draw of the reward service). A tap on him plays
// his reaction. While he is away a tap lifts the pallet over the glowing key; picking the key up is saved
// and lowers the pallet again.
class HomelessProps final
    : public engine::UsesMore<
          InteractableObjectsBase::InteractableObject, Core::Services::RemoteConfig::IRemoteConfigService,
          Cat::PropsInteraction::IRigidbodyConnectorService, Core::Services::Saving::ISavingService,
          ObjectiveRewardSystem::IRewardService, engine::Optional<engine::DiContainer>,
          engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<Customization::ICustomizationService>,
          engine::Optional<Inventory::IInventoryService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>> {
public:
    ENGINE_COMPONENT(HomelessProps)
    ENGINE_FIELDS(HomelessProps);
    using Navigator =
        engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>;

    static inline const Core::Services::Saving::SaveKey<bool> KEY_PICKED_SAVE_KEY{"keyIsPicked"};
    static inline const Core::Services::Saving::SaveKey<bool> HOMELESS_PRIZE_PRESENTED{
        "HomelessPrizePresented"};
    static constexpr float INTERACT_ANIM_DURATION = 1.267f;
    static constexpr float HAPPY_ANIMATION_DELAY = 1.9f;
    static constexpr float PALLET_SECONDS = 0.4f;
    static constexpr const char* INTERACT_TRIGGER = "Interact";
    static constexpr const char* HAPPY_TRIGGER = "Happy";

    void Construct();
    void Start() override;
    void OnDestroy() override;

    // Clean (Blank) edible objects, while he is there.
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    // A tap on him or on the pallet.
    void HandleTap();

    bool IsHomelessShowed() const noexcept { return _isHomelessShowed; }
    bool IsPalletUpped() const noexcept { return _isPalletUpped; }
    bool IsInteracting() const noexcept { return _isInteracting; }

private:
    void TryShowHomeless();
    engine::Task<> DropPrize(engine::CancellationToken token);
    void GiveFirstPrize(engine::Transform& point);
    void GiveDrawnPrize(engine::Transform& point);
    void Present(engine::GameObject& prize);
    engine::Task<> TapReaction();
    engine::Task<> PalletInteract();
    void Connect(engine::Rigidbody* body);
    void AddKeyListener();
    void RemoveKeyListener();

    engine::Ref<engine::Animator> _homelessAnimator;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _homelessClickableObject;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _palletClickableObject;
    engine::Ref<engine::ParticleSystem> _keyGlowFX;
    engine::Ref<engine::Transform> _palletPivotTransform;
    engine::Vector3 _needPalletEulerAngle;
    engine::Ref<engine::Transform> _objectsSpawnPoint;
    engine::TemplateName _firstPrize;
    engine::Ref<engine::ParticleSystem> _sleepParticles;

    int _interactHash = 0;
    int _happyHash = 0;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isKeyPicked;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _prizePresented;
    engine::Vector3 _startPalletEulerAngle;
    bool _isPalletUpped = false;
    bool _isHomelessShowed = false;
    bool _isInteracting = false;
    engine::Tween _tween;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    engine::EventHandle _homelessClick;
    engine::EventHandle _palletClick;
    engine::EventHandle _keyListener;
};

}  // namespace game::Locations::Street::Props
