/*
 * Declares the zone's outward face, which is two events, Exit and a few state queries, and the
 * state that its tasks share. The private steps are set off by clicks, door changes and Exit, and
 * the handlers start their tasks without waiting for them. Scene references come in through
 * OwnFields; those not marked Required there may be empty and are tested before use.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Sequence.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/GameStateService/GameplayInteractionItems.h"
#include "game/Player/GameStateService/IInteractionZone.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::SkibidiCabin {

class CabinLocker;
class ToiletHead;
class ToiletHeadCabinDoors;
class ToiletPrizeController;

// The locked cabin as an interaction zone: a tap on its lock puts the game in the interaction state with
// the camera on the lock; the right code unlocks it for good and opens its doors; while the head lives it
// pops out singing whenever the doors open; the flush sends it away and ends the interaction, and leaving
// gives the SkibidiToilet prize and swaps the special toilet for an ordinary one. In a scene without the
// gameplay services it stays idle.
class ToiletHeadCabin final
    : public engine::Component,
      public GameStateService::IInteractionZone,
      public engine::Uses<engine::Optional<CameraRelated::Services::IZoomCameraService>,
                          engine::Optional<Core::Services::Saving::ISavingService>,
                          engine::Optional<GameStateService::IInteractionZoneCollector>,
                          engine::Optional<Core::Services::Audio::IAudioService>,
                          engine::Optional<ObjectiveRewardSystem::IRewardService>> {
public:
    ENGINE_COMPONENT(ToiletHeadCabin)
    ENGINE_FIELDS(ToiletHeadCabin);

    // The unlock is stored under this text and read with false as the default, so renaming it
    // would make an opened cabin count as locked again.
    static inline const Core::Services::Saving::SaveKey<bool> SAVE_KEY_FOR_LOCK{"SkibidiCabinLockStatus"};
    // Passed to the zoom as its duration, so a larger value makes the camera slower.
    static constexpr float _zoomSpeed = 0.5f;
    static constexpr const char* _showSound = "DubStep";
    static constexpr const char* _hideSound = "ToiletSound";

    Properties::ActivityType ActivityType() const override { return Properties::ActivityType::None; }
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        return _onInteractionTriggered;
    }
    engine::Event<GameStateService::IInteractionZone&>& OnInteractionFinished() override {
        return _onInteractionFinished;
    }
    // Does not wait: the camera's return, the prize and the reset go on in ExitAsync, and IsActive
    // stays true until that is nearly done.
    void Exit() override { ExitAsync().Forget(); }

    // Starts true and turns false in KillHead; nothing in this class sets it back.
    const engine::IReadOnlyReactiveProperty<bool>& SkibidiExist() const { return _skibidiExist.AsReadOnly(); }
    bool LockState() const;
    bool PrizeState() const;
    bool IsActive() const noexcept { return _isActive; }

    void Start() override;
    void OnDestroy() override;

private:
    void SetupCabin();
    void EntryInteraction();
    void CastInteractionGameState();
    void OnLockerOpened() { HandleLockerOpened().Forget(); }
    engine::Task<> HandleLockerOpened();
    engine::Task<> HandleDoorStateUpdate(bool isClose);
    void ShowHead();
    engine::Task<> HideHead();
    void HandleKillTrigger() { KillHead().Forget(); }
    engine::Task<> KillHead();
    engine::Task<> FlushAnimation();
    engine::Task<> ExitAsync();
    engine::Task<> SpawnPrize();
    void SetDefaultToilet();
    void DisposeToken();
    bool CoolDown() const;
    void PlaySound(const char* sound, bool loop);
    void StopSound(const char* sound);

    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>
        _onInteractionTriggered;
    engine::Event<GameStateService::IInteractionZone&> _onInteractionFinished;

    std::vector<GameStateService::GameplayInteractionItems> _itemToDisable;
    // Its click starts the interaction; its object is switched off during that interaction and
    // once the cabin is unlocked.
    engine::Ref<Cat::PropsInteraction::ClickableObject> _trigger;
    engine::Ref<ToiletHeadCabinDoors> _doors;
    engine::Ref<engine::GameObject> _skibidiToilet;
    engine::Ref<engine::GameObject> _defaulToilet;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;
    engine::Ref<engine::Transform> _defaultPosition;
    engine::Ref<CabinLocker> _locker;
    // Its total duration also sets how long the doors wait after the unlock; without it the wait
    // is 0.
    engine::Ref<engine::ParticleSystem> _hideLockerParticle;
    engine::Ref<engine::Transform> _cameraLockPosition;
    engine::Ref<ToiletHead> _head;
    // Serves twice: its click sends the head away, and its transform is the control that
    // FlushAnimation turns.
    engine::Ref<Cat::PropsInteraction::ClickableObject> _killTrigger;
    engine::Ref<engine::ParticleSystem> _killParticle;
    engine::Ref<engine::Transform> _cameraHeadPosition;
    engine::Ref<ToiletPrizeController> _prizeController;

    // Set by EntryInteraction, or by doors opening while the head still exists, and cleared in
    // ExitAsync. While it is set, a further entry is ignored.
    bool _isActive = false;
    // Shared by the endless pulse in ShowHead and the single squeeze in SpawnPrize.
    engine::Sequence _toiletSequence;
    engine::Sequence _flushSequence;
    // The container is kept, not just its value, so HandleLockerOpened can write the unlock into
    // the same item that SetupCabin loaded.
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _lockState;
    engine::ReactiveProperty<bool> _skibidiExist{true};
    engine::CompositeDisposable _disposables;
    // Filled only by an entry through the lock and emptied by DisposeToken; when it is empty,
    // HandleLockerOpened waits on the destroy token instead.
    std::optional<engine::CancellationTokenSource> _ctx;
    engine::EventHandle _triggerClick;
    engine::EventHandle _killClick;
    // Tells whether _killClick is subscribed at the moment, so adding and removing it stay paired.
    bool _killListening = false;
    // Keeps OnDestroy from unregistering a cabin that found no collector in Start.
    bool _registered = false;
    bool _set = false;
};

}  // namespace game::Locations::Bath::SkibidiCabin
