/*
 * Holds the declaration of one wash from tap to exit. Calls from outside are plain void methods,
 * while work that spans frames sits in private Task methods. The zone presents itself to the game
 * state code as an interaction zone and reports through two events that it owns. The flags for
 * entering, active and soaped are shared by those methods, and the optional cancellation source
 * ties the running work to the current wash.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/GameStateService/GameStateMachine.h"
#include "game/Player/GameStateService/GameplayInteractionItems.h"
#include "game/Player/GameStateService/IInteractionZone.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Transform;
}
namespace game::Props {
class PropsVisibilityChanger;
}

namespace game::WashingZone {

// Forward declarations are enough here because the class holds these types only through
// engine::Ref; a source file that calls into them must include their own headers.
class SoapContainer;
class WashingCat;
class WashingMovablePicker;
class WashingZoneObjectsController;

// The bathroom's washing mini-game: a tap on the washing area (or the cat dropped on the washing place)
// starts a wash in the interaction state; lather and rinses raise the cat's Washing need; the header's
// close button ends it and the real cat drops back into the room. In a scene without the gameplay
// services (the collector, the state machine, the needs, the cameras, the cat) it stays idle.
class WashingZone final
    : public engine::Uses<
          engine::Optional<GameStateService::IInteractionZoneCollector>,
          engine::Optional<CameraRelated::Services::IZoomCameraService>,
          engine::Optional<Properties::IPropertiesProvider>,
          engine::Optional<CameraRelated::Services::IOverlayRendererService>,
          engine::Optional<GameStateService::GameStateMachine>,
          engine::Optional<CameraRelated::Services::IOffsetCameraService>,
          engine::Optional<Cat::ISpawnCatService>, engine::Optional<UI::Components::HeaderComponent::Header>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>>,
      public engine::Component,
      public GameStateService::IInteractionZone {
    ENGINE_COMPONENT(WashingZone)

public:
    // Share of lather coverage, from 0 to 1, that earns the one-time lather gain. In the tests the
    // corner has 20 bubbles: ten lathered regions give 0.5 and pay, nine do not.
    static constexpr float SOAPING_TRASHOLD = 0.5f;
    // Height at which the real cat is let go after a wash. The tests expect its y to equal this
    // value while x and z match the exit point, and a fall to follow.
    static constexpr float CAT_DROP_HIGHT = 1.25f;

    WashingZone();
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(WashingZone);

    Properties::ActivityType ActivityType() const override { return Properties::ActivityType::None; }
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        // The event stays owned by the zone and is handed out by reference so that listeners can
        // add themselves; the reference must not outlive the component.
        return _onInteractionTriggered;
    }
    engine::Event<GameStateService::IInteractionZone&>& OnInteractionFinished() override {
        return _onInteractionFinished;
    }
    // Starts a wash (fire and forget); ignored while a wash is entered or running.
    void Activate();
    void Exit() override;

    // Turns true some time after Activate, not at once: the tests let 1.5 seconds pass first. Code
    // that must also cover the way in has to check IsEntering too.
    bool IsActive() const { return _active; }
    bool IsEntering() const { return _entering; }
    bool Soaped() const { return _soaped; }
    float WashingProgress() const { return _washingProgress; }

private:
    engine::Task<> ActivateAsync();
    engine::Task<> ExitAsync();
    // The token is taken by value, so the coroutine keeps its own copy while suspended, even if
    // the zone's source is replaced meanwhile.
    engine::Task<> OnPickedAsync(engine::CancellationToken token);
    engine::Task<> OnReleasedAsync(engine::CancellationToken token);
    engine::Task<> FindCat();
    void OnClick();
    void OnCatCleared();
    void OnBubbleFilled(float progress);
    void OnPicked();
    void OnReleased();
    void ChangeHeaderParts(bool active);
    bool InInteractionState();
    engine::CancellationToken NewWashSource();
    void CancelWashSource();
    void Gain(const char* reason);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    std::vector<GameStateService::GameplayInteractionItems> _disabledItems;
    engine::Ref<WashingCat> _cat;
    engine::Ref<WashingMovablePicker> _itemPicker;
    engine::Ref<SoapContainer> _soapContainer;
    engine::Ref<engine::Transform> _zoomPoint;
    engine::Ref<engine::Transform> _washingZoomPoint;
    engine::Ref<WashingZoneObjectsController> _objectsController;
    engine::Ref<Props::PropsVisibilityChanger> propsChanger;
    engine::Ref<engine::Transform> _catExitZone;

    float _washingProgress = 0;
    std::shared_ptr<Properties::WashingProperty> _washingProperty;
    bool _active = false;
    bool _entering = false;
    bool _soaped = false;
    bool _subscribed = false;
    // Optional, so the zone can be without a source between washes and a new one can be put in
    // place.
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    engine::Vector3 _defaultCameraPosition;
    engine::Ref<Cat::Cat> _mainCat;
    // Size of one gain. In the tests the need goes from 0 to 0.5 at half coverage and to 1.0 once
    // everything is rinsed.
    float _washingProgressUpdate = 0.5f;
    std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> _headerSetup;
    std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> _headerSetupOnExit;
    // The zone itself is the first argument, so one listener can serve several zones and tell
    // which one called.
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>
        _onInteractionTriggered;
    engine::Event<GameStateService::IInteractionZone&> _onInteractionFinished;
};

}  // namespace game::WashingZone
