/*
 * Runs the mailbox as a state machine whose steps are tween sequences: a tap leads from Waiting to
 * Reading, a good code through Posting and Delivering to Empty, and a closed letter back to
 * Waiting. Two service events drive the middle, and GoodFinishInput must hand over the code before
 * FinishWriteLetter reports true, since posting and delivery read it from _emojiCode. ShowLetter
 * blocks the input and pops the current screen; BusLeft or the end of the rollback gives the input
 * back and pushes the main screen. Callbacks that touch the component go through a Ref, because
 * the mailbox may be gone by then.
 */
#include "game/Locations/Street/Mailbox/MailboxProps.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street {

using InputRelated::InputState;

// The entry, inside, prize and finish points are dereferenced without a null check when the
// sequences are built, so they have to stay Required. The light and the particle systems are
// checked at each use and may be left out.
void MailboxProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject), engine::Required);
    v(ENGINE_FIELD(_particleSystems));
    v(ENGINE_FIELD(_lightLetterParticleSystem));
    v(ENGINE_FIELD(_prizeBoxTemplate));
    v(ENGINE_FIELD(_mailbox), engine::Required);
    v(ENGINE_FIELD(_mailboxDoor), engine::Required);
    v(ENGINE_FIELD(_mailboxFlag), engine::Required);
    v(ENGINE_FIELD(_envelope), engine::Required);
    v(ENGINE_FIELD(_corner), engine::Required);
    v(ENGINE_FIELD(_letter), engine::Required);
    v(ENGINE_FIELD(_mailBus), engine::Required);
    v(ENGINE_FIELD(_envelopeInsidePoint), engine::Required);
    v(ENGINE_FIELD(_envelopeEntryPoint), engine::Required);
    v(ENGINE_FIELD(_busPrizePoint), engine::Required);
    v(ENGINE_FIELD(_busFinishPoint), engine::Required);
    v(ENGINE_FIELD(_prizeBoxSpawnPoint), engine::Required);
    v(ENGINE_FIELD(_closeMailboxEulerAngles));
    v(ENGINE_FIELD(_openCornerEulerAngles));
}

Core::Services::Saving::SaveKey<bool> MailboxProps::PrizeOpenedKey(const std::string& code) {
    // Code 12345678 gives the key PlayerGetPrizeWithCode_12345678. Another format would no longer
    // find the flags in existing saves, and boxes already opened would come back.
    return Core::Services::Saving::SaveKey<bool>(engine::Format(PRIZE_OPEN_PREFS_KEY, code));
}

std::vector<PrizeBox*> MailboxProps::PrizeBoxes() const {
    std::vector<PrizeBox*> boxes;
    for (const engine::Ref<PrizeBox>& box : _boxes) {
        // A box destroyed since it was made leaves an empty Ref in _boxes; it is skipped here, not
        // removed.
        if (PrizeBox* standing = box.Get()) {
            boxes.push_back(standing);
        }
    }
    return boxes;
}

void MailboxProps::Start() {
    // The later methods dereference both services unchecked and rely on this return: no handler is
    // added and the state stays Empty, so neither the delivery nor SpawnPrize is reached.
    if (!Get<engine::Optional<IMailboxService>>() || !Get<engine::Optional<EmojiCodePrizeData>>()) {
        engine::Log::Warning("MailboxProps: no mailbox service, the mailbox stays idle");
        return;
    }
    _camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    if (engine::Transform* mailbox = _mailbox.Get()) {
        // The rest scale is taken once, before any squash, so that every squash ends at this size
        // and not at a size read in mid-tween.
        _startScaleMailbox = mailbox->LocalScale();
    }
    engine::Transform* envelope = _envelope.Get();
    if (envelope) {
        // World position and angles, taken before the envelope first moves; the rollback brings it
        // back to exactly these.
        _envelopeStartPosition = envelope->Position();
        _envelopeStartEulerAngles = envelope->EulerAngles();
    }
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &MailboxProps::Click);
    }
    IMailboxService& service = *Get<engine::Optional<IMailboxService>>();
    _goodCodeHandle = service.GoodFinishInput().Add(this, &MailboxProps::OnGoodFinishInput);
    // The subscription holds a Ref instead of the bare pointer, so a finish that arrives without a
    // living mailbox does nothing.
    _disposable = service.FinishWriteLetter().AsObservable().Subscribe(
        [self = engine::Ref<MailboxProps>(this)](const bool& goodCode) {
            if (MailboxProps* mailbox = self.Get()) {
                mailbox->OnFinishWriteLetter(goodCode);
            }
        });
    // Asked only here: a letter whose absence ends while the mailbox stands appears at the next
    // start.
    const bool letterShown = service.CanShowLetter();
    _state = letterShown ? LetterState::Waiting : LetterState::Empty;
    if (envelope) {
        envelope->GetGameObject().SetActive(letterShown);
    }
    if (letterShown) {
        if (engine::ParticleSystem* light = _lightLetterParticleSystem.Get()) {
            light->Play();
        }
    }
    // Copied: a spawned box's opening never changes the list, but nothing here relies on that.
    const std::vector<std::string> codes = service.GotPrizeCodes();
    for (const std::string& code : codes) {
        // A code with no saved flag counts as unopened, so its box is put back.
        const bool opened = Get<Core::Services::Saving::ISavingService>()
                                ->GetPackage<bool>(PrizeOpenedKey(code), false)
                                ->Item();
        if (!opened) {
            SpawnPrize(code);
        }
    }
}

void MailboxProps::OnDestroy() {
    // The sequences move the mailbox's own parts, and the service may live on after the street is
    // unloaded, so both links have to be cut here.
    _sequenceMailbox.Kill(false);
    _sequenceLetter.Kill(false);
    _sequenceBus.Kill(false);
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    // Null when Start left the mailbox idle for want of the service; there is then nothing to
    // remove.
    if (const auto& service = Get<engine::Optional<IMailboxService>>()) {
        service->GoodFinishInput().Remove(_goodCodeHandle);
    }
}

void MailboxProps::Click() {
    // Every tap squashes the box, whatever the state; only Waiting also brings the letter.
    MailboxImpact();
    if (_state == LetterState::Waiting) {
        ShowLetter().Forget();
    }
}

void MailboxProps::MailboxImpact() {
    engine::Transform* mailbox = _mailbox.Get();
    if (_isMailboxImpacting || !mailbox) {
        return;
    }
    // Held until the sequence completes, 0.3 s later. A second squash meanwhile would tween the
    // same scale and replace the handle that OnDestroy kills.
    _isMailboxImpacting = true;
    const engine::Vector3 start = _startScaleMailbox;
    _sequenceMailbox = engine::Tweens::Sequence();
    // Depth grows as height shrinks by the same factor: a rest scale of 1 goes to z 1.3 and y 0.77
    // in 0.15 s, and back to 1 in another 0.15 s.
    _sequenceMailbox.Append(engine::Tweens::ScaleZ(*mailbox, start.z * SQUASH, SQUASH_SECONDS))
        .Join(engine::Tweens::ScaleY(*mailbox, start.y / SQUASH, SQUASH_SECONDS))
        .Append(engine::Tweens::ScaleZ(*mailbox, start.z, SQUASH_SECONDS))
        .Join(engine::Tweens::ScaleY(*mailbox, start.y, SQUASH_SECONDS))
        .OnComplete([self = engine::Ref<MailboxProps>(this)] {
            if (MailboxProps* props = self.Get()) {
                props->_isMailboxImpacting = false;
            }
        });
}

engine::Task<> MailboxProps::ShowLetter() {
    // Set before the first await, so that a second tap already finds Reading and cannot bring the
    // letter twice.
    _state = LetterState::Reading;
    engine::Log::Info("MailboxProps: the letter comes to the camera");
    if (engine::ParticleSystem* light = _lightLetterParticleSystem.Get()) {
        light->Stop();
    }
    Get<CameraRelated::Services::IGameCameraScrollerService>()->ForceScrollingDisable();
    const engine::WaitStatus waited = co_await engine::EndOfFrame(DestroyToken()).NoThrow();
    // The wait carries the destroy token and reports its end as a status; unless it completed, no
    // member may be touched.
    if (waited != engine::WaitStatus::Completed) {
        co_return;
    }
    engine::Transform* envelope = _envelope.Get();
    engine::Transform* corner = _corner.Get();
    engine::Transform* letter = _letter.Get();
    // Checked before the input is blocked and the screen is popped, so leaving here changes
    // neither.
    if (!envelope || !corner || !letter) {
        co_return;
    }
    Get<InputRelated::IInputStateService>()->SetInputState(InputState::BLOCK);
    Get<GameNavigator>()->Pop();
    // One unit in front of the camera, facing it (without a camera: where it is).
    engine::Vector3 target = envelope->Position();
    engine::Vector3 facing = envelope->EulerAngles();
    if (engine::Camera* camera = _camera.Get()) {
        const engine::Transform& view = camera->GetTransform();
        // A camera at (0, 1.5, -8) looking along +z gives (0, 1.5, -7).
        target = view.Position() + view.Forward();
        facing = view.EulerAngles();
    }
    _sequenceLetter = engine::Tweens::Sequence();
    // Four steps of 0.3 s: the envelope flies and turns, the corner opens, the letter rises by
    // 0.3, and then it goes to (0, 0, -0.01), which takes it down again just in front of the
    // envelope. The screen is pushed after 1.2 s.
    _sequenceLetter.Append(engine::Tweens::Move(*envelope, target, LETTER_STEP_SECONDS))
        .Join(engine::Tweens::Rotate(*envelope, facing, LETTER_STEP_SECONDS))
        .Append(engine::Tweens::LocalRotate(*corner, _openCornerEulerAngles, LETTER_STEP_SECONDS))
        .Append(engine::Tweens::LocalMoveY(*letter, LETTER_RISE, LETTER_STEP_SECONDS))
        .Append(engine::Tweens::LocalMove(*letter, engine::Vector3(0.0f, 0.0f, -LETTER_FRONT),
                                          LETTER_STEP_SECONDS))
        .AppendCallback(
            [navigator = Get<GameNavigator>()] { navigator->Push<UI::Root::Screens::LetterScreen>(); });
}

void MailboxProps::OnGoodFinishInput(std::string code) {
    // Kept because the finish event carries only a bool: the delivery reads the code from here
    // seconds later.
    _emojiCode = std::move(code);
    // Off the envelope, which goes into the box, onto the mailbox itself: they play where they are and
    // go with the street.
    for (const engine::Ref<engine::ParticleSystem>& particles : _particleSystems) {
        if (engine::ParticleSystem* system = particles.Get()) {
            system->GetTransform().SetParent(&GetTransform(), true);
            system->Play();
        }
    }
}

void MailboxProps::OnFinishWriteLetter(bool goodCode) {
    // Drops a finish that belongs to no open letter, and a second one after a good code, since
    // posting has left Reading by then.
    if (_state != LetterState::Reading) {
        return;
    }
    if (goodCode) {
        SendLetterInsideMailbox();
    } else {
        RollbackLetterOnMailbox();
    }
}

void MailboxProps::AppendLetterFolding(engine::Sequence& sequence) {
    // Undoes the last three steps of ShowLetter in reverse: up to 0.3, down into the envelope,
    // corner shut, 0.9 s in all. The caller must have checked _letter and _corner.
    engine::Transform& letter = *_letter.Get();
    sequence
        .Append(
            engine::Tweens::LocalMove(letter, engine::Vector3(0.0f, LETTER_RISE, 0.0f), LETTER_STEP_SECONDS))
        .Append(engine::Tweens::LocalMoveY(letter, 0.0f, LETTER_STEP_SECONDS))
        .Append(engine::Tweens::LocalRotate(*_corner.Get(), engine::Vector3::zero, LETTER_STEP_SECONDS));
}

void MailboxProps::SendLetterInsideMailbox() {
    _state = LetterState::Posting;
    engine::Transform* envelope = _envelope.Get();
    if (!envelope || !_letter.Get() || !_corner.Get()) {
        return;
    }
    engine::Log::Info("MailboxProps: the letter with code {0} is posted", _emojiCode);
    _sequenceLetter = engine::Tweens::Sequence();
    AppendLetterFolding(_sequenceLetter);
    // After the 0.9 s of folding come 0.3 s to the entry, 0.4 s inside and 0.3 s for the flag, 1.9
    // s in all. The middle group lasts as long as its longest part, the door's 0.4 s, although the
    // envelope is in after 0.2 s.
    _sequenceLetter
        .Append(engine::Tweens::Move(*envelope, _envelopeEntryPoint->Position(), LETTER_STEP_SECONDS))
        .Join(engine::Tweens::Rotate(*envelope, _envelopeStartEulerAngles, LETTER_STEP_SECONDS))
        .Append(engine::Tweens::Move(*envelope, _envelopeInsidePoint->Position(), ENVELOPE_INSIDE_SECONDS))
        .Join(engine::Tweens::Scale(*envelope, envelope->LocalScale() * ENVELOPE_INSIDE_SCALE,
                                    ENVELOPE_INSIDE_SECONDS))
        .Join(engine::Tweens::LocalRotate(*_mailboxDoor.Get(), _closeMailboxEulerAngles, DOOR_CLOSE_SECONDS))
        .Append(engine::Tweens::LocalRotate(*_mailboxFlag.Get(), engine::Vector3::zero, LETTER_STEP_SECONDS))
        .AppendCallback([self = engine::Ref<MailboxProps>(this)] {
            MailboxProps* props = self.Get();
            if (!props) {
                return;
            }
            // Hidden only now, after the flag has dropped; the parent of the good code's particles
            // was changed earlier, so they are not hidden with it.
            if (engine::Transform* posted = props->_envelope.Get()) {
                posted->GetGameObject().SetActive(false);
            }
            props->MailboxImpact();
            props->BusMove();
        });
}

void MailboxProps::BusMove() {
    _state = LetterState::Delivering;
    engine::Transform* bus = _mailBus.Get();
    if (!bus) {
        return;
    }
    engine::Log::Info("MailboxProps: the mail bus comes");
    bus->GetGameObject().SetActive(true);
    if (engine::Camera* camera = _camera.Get()) {
        const engine::Transform& view = camera->GetTransform();
        // Not awaited: the camera's 0.5 s run beside the bus's start delay of the same length.
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(view.Position() - view.Forward() * CAMERA_PULL_BACK, CAMERA_SECONDS, engine::Ease::Linear,
                   true)
            .Forget();
    }
    _sequenceBus = engine::Tweens::Sequence();
    // Measured from here: the bus sets off at 0.5 s, stops at 2.2 s, leaves the box at 2.55 s and
    // has gone at 4.25 s.
    _sequenceBus.AppendInterval(BUS_START_DELAY)
        .Append(engine::Tweens::MoveX(*bus, _busPrizePoint->Position().x, BUS_DRIVE_SECONDS)
                    .SetEase(engine::Ease::OutQuad))
        .AppendInterval(BUS_STOP_SECONDS)
        .AppendCallback([self = engine::Ref<MailboxProps>(this)] {
            if (MailboxProps* props = self.Get()) {
                // The code is recorded before the box is made. If no box can be made, the code
                // still counts as rewarded and the next Start tries again.
                props->Get<engine::Optional<IMailboxService>>()->AddGotPrizeCode(props->_emojiCode);
                props->SpawnPrize(props->_emojiCode);
            }
        })
        .Append(engine::Tweens::MoveX(*bus, _busFinishPoint->Position().x, BUS_DRIVE_SECONDS)
                    .SetEase(engine::Ease::InQuad))
        .AppendCallback([self = engine::Ref<MailboxProps>(this)] {
            if (MailboxProps* props = self.Get()) {
                props->BusLeft();
            }
        });
}

void MailboxProps::BusLeft() {
    // Nothing leads out of Empty until another Start, so the bus drives once per mailbox and needs
    // no return to its first position.
    _state = LetterState::Empty;
    if (engine::Transform* bus = _mailBus.Get()) {
        bus->GetGameObject().SetActive(false);
    }
    Get<CameraRelated::Services::IZoomCameraService>()
        ->Return(CAMERA_SECONDS, engine::Ease::Linear, false)
        .Forget();
    Get<InputRelated::IInputStateService>()->SetInputState(InputState::INPUT);
    PushMainScreen();
    engine::Log::Info("MailboxProps: the mail bus has gone");
}

// The state stays Reading for the 1.2 s of the way back, so a tap meanwhile only squashes; Waiting
// is set once the envelope is in place.
void MailboxProps::RollbackLetterOnMailbox() {
    engine::Transform* envelope = _envelope.Get();
    if (!envelope || !_letter.Get() || !_corner.Get()) {
        return;
    }
    engine::Log::Info("MailboxProps: the letter goes back on the mailbox");
    _sequenceLetter = engine::Tweens::Sequence();
    AppendLetterFolding(_sequenceLetter);
    _sequenceLetter.Append(engine::Tweens::Move(*envelope, _envelopeStartPosition, LETTER_STEP_SECONDS))
        .Join(engine::Tweens::Rotate(*envelope, _envelopeStartEulerAngles, LETTER_STEP_SECONDS))
        .AppendCallback([self = engine::Ref<MailboxProps>(this)] {
            MailboxProps* props = self.Get();
            if (!props) {
                return;
            }
            props->_state = LetterState::Waiting;
            props->Get<InputRelated::IInputStateService>()->SetInputState(InputState::INPUT);
            props->PushMainScreen();
            if (engine::ParticleSystem* light = props->_lightLetterParticleSystem.Get()) {
                light->Play();
            }
        });
}

void MailboxProps::PushMainScreen() {
    Get<GameNavigator>()->Push<UI::Root::Screens::MainScreen>();
}

// Shared by Start, for the boxes put back, and by the bus, for a new one. It needs the table,
// which Start has checked.
void MailboxProps::SpawnPrize(const std::string& code) {
    // The prize first: a code the table no longer holds, or a prize that cannot be made, gets no box (it
    // would open on nothing).
    const std::string prizeTemplate = Get<engine::Optional<EmojiCodePrizeData>>()->GetEmojiCodePrize(code);
    if (prizeTemplate.empty()) {
        engine::Log::Warning("MailboxProps: the code {0} carries no prize in the table; no box", code);
        return;
    }
    engine::DiContainer* container = Get<engine::Optional<engine::DiContainer>>().get();
    engine::InstantiateParams params;
    // Under the mailbox: the box goes with the street, so that the next start's box for the code is the
    // only one.
    params.parent = &GetTransform();
    if (engine::Transform* point = _prizeBoxSpawnPoint.Get()) {
        params.position = point->Position();
    }
    params.rotation = engine::Quaternion::identity;
    engine::GameObject* prize = InteractableObjectsBase::SpawnTemplate(prizeTemplate, params, container);
    if (!prize) {
        engine::Log::Warning("MailboxProps: no prize {0} for the code {1}; no box", prizeTemplate, code);
        return;
    }
    // The same params as the prize's, so box and prize begin at one point under one parent.
    engine::GameObject* object =
        InteractableObjectsBase::SpawnTemplate(_prizeBoxTemplate.Key(), params, container);
    PrizeBox* box = object ? object->GetComponent<PrizeBox>() : nullptr;
    if (!box) {
        engine::Log::Warning("MailboxProps: no prize box {0}", _prizeBoxTemplate);
        // The prize already stands in the scene and would stay there without a box to hold it.
        engine::Object::Destroy(*prize);
        if (object) {
            engine::Object::Destroy(*object);
        }
        return;
    }
    // Carried inside the box: the hidden prize goes with it.
    box->SetPrize(*prize, PrizeOpenedKey(code), [code] {
        engine::Log::Info("MailboxProps: the prize box of the code {0} is opened", code);
    });
    _boxes.emplace_back(box);
    engine::Log::Info("MailboxProps: a prize box with {0} for the code {1}", prizeTemplate, code);
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::MailboxProps);
