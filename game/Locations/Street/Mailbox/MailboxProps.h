#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Camera;
class DiContainer;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {

class PrizeBox;

// The street's mailbox with its envelope. A tap squashes the box and, while the envelope waits on it,
// brings the envelope to the camera, opens it and shows the letter screen. A good code posts the letter:
// it folds back, the envelope goes into the box, the flag drops, the camera pulls back and a mail bus
// drives past and leaves a prize box holding that code's prize (2.55 s after it starts; the controls come
// back at 4.25 s). A closed letter goes back on the box. Every start puts back, at the spawn point, the
// boxes of the rewarded codes that were never opened. Without the mailbox's service (a scene that is not
// the game's) it stays idle.
class MailboxProps final
    : public engine::Component,
      public engine::Uses<InputRelated::IInputStateService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          engine::Optional<IMailboxService>,
                          CameraRelated::Services::IGameCameraScrollerService,
                          CameraRelated::Services::IZoomCameraService, Core::Services::Saving::ISavingService,
                          engine::Optional<EmojiCodePrizeData>, engine::Optional<engine::DiContainer>,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>> {
    ENGINE_COMPONENT(MailboxProps)

public:
    // What the envelope is doing.
    enum class LetterState { Waiting, Reading, Posting, Delivering, Empty };

    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

    static constexpr const char* PRIZE_OPEN_PREFS_KEY = "PlayerGetPrizeWithCode_{0}";
    static constexpr float SQUASH = 1.3f;
    static constexpr float SQUASH_SECONDS = 0.15f;
    static constexpr float LETTER_STEP_SECONDS = 0.3f;
    static constexpr float LETTER_RISE = 0.3f;
    static constexpr float LETTER_FRONT = 0.01f;
    static constexpr float ENVELOPE_INSIDE_SECONDS = 0.2f;
    static constexpr float ENVELOPE_INSIDE_SCALE = 0.35f;
    static constexpr float DOOR_CLOSE_SECONDS = 0.4f;
    static constexpr float CAMERA_PULL_BACK = 2.0f;
    static constexpr float CAMERA_SECONDS = 0.5f;
    static constexpr float BUS_START_DELAY = 0.5f;
    static constexpr float BUS_DRIVE_SECONDS = 1.7f;
    static constexpr float BUS_STOP_SECONDS = 0.35f;

    // The saved key of the opened flag of the code's box.
    static Core::Services::Saving::SaveKey<bool> PrizeOpenedKey(const std::string& code);

    // The tap on the mailbox.
    void Click();

    LetterState State() const noexcept { return _state; }
    bool IsSquashing() const noexcept { return _isMailboxImpacting; }
    // The boxes this mailbox made that still stand (the ones put back at start included).
    std::vector<PrizeBox*> PrizeBoxes() const;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(MailboxProps);

private:
    void MailboxImpact();
    engine::Task<> ShowLetter();
    void OnGoodFinishInput(std::string code);
    void OnFinishWriteLetter(bool goodCode);
    void SendLetterInsideMailbox();
    void RollbackLetterOnMailbox();
    void AppendLetterFolding(engine::Sequence& sequence);
    void BusMove();
    void BusLeft();
    void SpawnPrize(const std::string& code);
    void PushMainScreen();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    engine::Ref<engine::ParticleSystem> _lightLetterParticleSystem;
    engine::TemplateName _prizeBoxTemplate;
    engine::Ref<engine::Transform> _mailbox;
    engine::Ref<engine::Transform> _mailboxDoor;
    engine::Ref<engine::Transform> _mailboxFlag;
    engine::Ref<engine::Transform> _envelope;
    engine::Ref<engine::Transform> _corner;
    engine::Ref<engine::Transform> _letter;
    engine::Ref<engine::Transform> _mailBus;
    engine::Ref<engine::Transform> _envelopeInsidePoint;
    engine::Ref<engine::Transform> _envelopeEntryPoint;
    engine::Ref<engine::Transform> _busPrizePoint;
    engine::Ref<engine::Transform> _busFinishPoint;
    engine::Ref<engine::Transform> _prizeBoxSpawnPoint;
    engine::Vector3 _closeMailboxEulerAngles;
    engine::Vector3 _openCornerEulerAngles;

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _envelopeStartPosition;
    engine::Vector3 _envelopeStartEulerAngles;
    engine::Vector3 _startScaleMailbox;
    bool _isMailboxImpacting = false;
    LetterState _state = LetterState::Empty;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _clickHandle;
    engine::EventHandle _goodCodeHandle;
    engine::Sequence _sequenceMailbox;
    engine::Sequence _sequenceLetter;
    engine::Sequence _sequenceBus;
    std::string _emojiCode;
    std::vector<engine::Ref<PrizeBox>> _boxes;
};

}  // namespace game::Locations::Street
