#pragma once

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/Hud/TutorialSystem/BathPropertyTutorialButton.h"
#include "game/Hud/TutorialSystem/ITutorialService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
}  // namespace engine::ui

namespace game::TutorialSystem {

inline constexpr char TUTORIAL_POINTER_ID[] = "TutorialPointer";
inline constexpr char TUTORIAL_BACKGROUND_ID[] = "TutorialBackground";

// A queue of modals, where the scene has it.
template <engine::FixedString Name>
using ModalQueue = engine::Optional<engine::Id<Navigation::Queue::QueueNavigator, Name>>;

// The step that points the player at the bath need button (bound only while the step is not done): while no
// modal is open (offers, start-up and game modals), it raises the button above a background that covers
// the screen, bounces a pointer over it, and completes the step when the button is tapped. A modal that
// opens meanwhile lowers it again until it is gone.
class BathPropertyButtonTutorialStepExecutor final
    : public engine::Uses<ITutorialService, engine::Id<engine::ui::Image, TUTORIAL_POINTER_ID>,
                          BathPropertyButtonTarget, engine::Id<engine::GameObject, TUTORIAL_BACKGROUND_ID>,
                          engine::Lifetime, ModalQueue<Core::NavigatorUtils::NavigatorsID::OffersHorizontal>,
                          ModalQueue<Core::NavigatorUtils::NavigatorsID::RootModalsHorizontal>,
                          ModalQueue<Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator>>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(BathPropertyButtonTutorialStepExecutor)

public:
    static constexpr TutorialStep STEP = TutorialStep::BathPropertyOpenLocation;
    static constexpr float RAISE_DELAY = 0.1f;
    static constexpr int BUTTON_SORTING_ORDER = 106;
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float BOUNCE_HEIGHT = 50.0f;
    static constexpr float BOUNCE_DURATION = 0.3f;
    static constexpr float BOUNCE_PAUSE = 0.3f;

    void Initialize() override;
    void LateDispose() override;
    // The button was tapped.
    void Complete();

    bool IsCompleted() const { return _isCompleted; }
    engine::ui::Button* PropertyButton() const { return _propertyButton.Get(); }

private:
    bool AnyModalOpen() const;
    void WatchModals();
    void Lower();
    void Attach(engine::ui::Button& button);
    void Detach();
    engine::Task<> ShowTutorial(bool isRepeat);
    void HideTutorial();
    void RemoveButtonParts();

    engine::Ref<engine::ui::Button> _propertyButton;
    engine::EventHandle _clickHandle;
    engine::EventHandle _buttonSetHandle;
    engine::Sequence _sequence;
    engine::Tween _tween;
    bool _isCompleted = false;
    // From the background's showing to the hiding or lowering.
    bool _showing = false;
    engine::CompositeDisposable _modalWatch;
    engine::Ref<engine::ui::Canvas> _buttonCanvas;
    engine::Ref<engine::ui::GraphicRaycaster> _buttonGraphicRaycaster;
};

}  // namespace game::TutorialSystem
