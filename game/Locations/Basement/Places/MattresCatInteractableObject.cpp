/*
 * Runs the mattress zone, where the cat lies down, sleeps until its energy is full and leaves. A
 * click or a saved sleep leads to InteractAsync, which opens a visit and hands the interaction
 * callbacks for toggling, starting and finishing the sleep. `_visit` marks the stay: its token
 * stops the subscriber's delayed wake-up, and Exit acts only while it is set. `_isSleeping` is the
 * saved flag, changed by the callers of FallAsleep and WakeUp and not by those two. The timer, an
 * ad, a purchase or the subscriber's delay ends in Exit.
 */
#include "game/Locations/Basement/Places/MattresCatInteractableObject.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/FrameStreams.h"
#include "engine/ui/Button.h"
#include "game/Care/Commands/CheckPropertyLevel.h"
#include "game/Care/Commands/FallAsleep.h"
#include "game/Care/Commands/WakeUp.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/PropertyRestriction.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Core/Services/Timers/Timer.h"
#include "game/Hud/UI/Components/Cart/SleepingControls.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Locations/Basement/Rope.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/MattresInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/MattresInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/Utils/Commands/Command.h"
#include "game/World/Props/PropsViewContainer.h"

namespace game::CatInteractableObjectsBase {

using Core::Services::RemoteConfig::RemoteKeys;
using UI::Components::Cart::SleepingControls;
using Navigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

// Added to the mattress position to place the camera: a mattress at (1, 0, 2) gives (1, 2.2,
// -3.5).
const engine::Vector3 MattresCatInteractableObject::CAMERA_INTERACTION_OFFSET{0.0f, 2.2f, -5.5f};

// The clickable and the props changer may be left out of a template, and the code checks both
// before use.
void MattresCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mattressTransform), engine::Required);
    v(ENGINE_FIELD(_catContainer), engine::Required);
    v(ENGINE_FIELD(_clickable));
    ZoneFields(v);
    v(ENGINE_FIELD(_rope), engine::Required);
    v(ENGINE_FIELD(_propsChanger));
}

void MattresCatInteractableObject::Start() {
    StartAsync().Forget();
}

// All that needs no cat is set up before the wait: the zone, the click handler, the price, the
// wake-up command and the saved flag. The object may be destroyed while the cat is being made, so
// `self` is checked before any member is touched again.
engine::Task<> MattresCatInteractableObject::StartAsync() {
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickable.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &MattresCatInteractableObject::OnClick);
    }
    _skipPrice = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::SkipSleepPrice);
    _wakeUpCommand =
        Utils::Commands::Command::Create<Commands::Gameplay::WakeUp>(*Get<engine::DiContainer>());
    _isSleeping =
        Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(IS_SLEEPING_SAVE_KEY, false);
    engine::Ref<MattresCatInteractableObject> self(this);
    const engine::CancellationToken token = DestroyToken();
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    if (!self) {
        co_return;
    }
    _cat = cat;
    // A sleep saved in an earlier session is taken up again without a click. This path skips the
    // check in OnClick, but InteractAsync makes its own.
    if (_isSleeping->Item()) {
        co_await engine::EndOfFrame(token);
        Interact();
    }
}

void MattresCatInteractableObject::OnClick() {
    if (CheckPossibilityInteraction()) {
        Interact();
    }
}

// Returns true when a restriction forbids the sleep, and false when the cat may lie down. Blank or
// undecodable config text is logged and forbids nothing.
bool MattresCatInteractableObject::CheckPropertiesRequirements() {
    const std::string text =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::SleepingRestrictions);
    std::vector<Properties::PropertyRestriction> restrictions;
    try {
        // Blank text is turned into an error here so that it takes the same logged path as broken
        // JSON.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            throw std::runtime_error("empty text");
        }
        restrictions = engine::JsonCodec::Decode<std::vector<Properties::PropertyRestriction>>(text);
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("MattresCatInteractableObject: sleepingRestrictions does not decode, no "
                        "restriction applies: ") +
            error.what());
        return false;
    }
    for (const Properties::PropertyRestriction& restriction : restrictions) {
        try {
            auto check = Utils::Commands::Command::Create<Commands::Gameplay::CheckPropertyLevel>(
                *Get<engine::DiContainer>(), std::make_shared<Properties::PropertyRestriction>(restriction));
            engine::Task<> run = check->Execute();
            // The check is not awaited: a restriction counts as broken if its command throws or
            // its task has already failed when Execute returns.
            if (run.IsFaulted()) {
                return true;
            }
        } catch (...) {
            return true;
        }
    }
    return false;
}

void MattresCatInteractableObject::Interact() {
    InteractAsync().Forget();
}

// Opens a visit. The steps run in order: permission, property restrictions, camera, a new visit
// token, the zone's state arguments, and at last the interaction itself, which is awaited. Each
// callback captures `self` and checks it, since it can be called after the mattress is gone.
engine::Task<> MattresCatInteractableObject::InteractAsync() {
    engine::Ref<MattresCatInteractableObject> self(this);
    const bool allowed = co_await CheckPossibilityInteractAndCatRollback();
    if (!self || !allowed) {
        co_return;
    }
    if (CheckPropertiesRequirements()) {
        // Clears a saved sleep too; otherwise the next start would try to resume a sleep that the
        // restrictions refuse.
        _isSleeping->SetItem(false);
        Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::NEGATIVE_FEEDBACK).Forget();
        co_return;
    }
    if (engine::Transform* mattress = _mattressTransform.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(mattress->Position() + CAMERA_INTERACTION_OFFSET, 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
    const auto& subscription = Get<engine::Optional<OffersSystem::ISubscriptionService>>();
    // Read once and passed to the callbacks, so one visit keeps the same rules even if the
    // subscription changes meanwhile.
    const bool isSubscribed = subscription && subscription->SubscriptionStateObservable().Value();
    // A visit still open is cancelled before it is replaced, so its delayed wake-up cannot end the
    // new one.
    if (_visit) {
        _visit->Cancel();
    }
    _visit.emplace();
    engine::Log::Info("MattresCatInteractableObject: the cat lies down on the mattress");

    if (!OnInteractionTriggered().Empty()) {
        auto args = NewStateArgs(ENTRY_POINT);
        args->OnEntryAction = [self] {
            if (self) {
                self->EntryAction();
            }
        };
        args->OnExitAction = [self] {
            if (self) {
                self->ExitAction();
            }
        };
        RaiseTriggered(args);
    }
    Locations::Basement::Rope* rope = _rope.Get();
    // Stands in for the click event when there is no rope. As a local of this coroutine it lives
    // until the awaited interaction ends.
    engine::Event<> noRope;
    auto argument = std::make_shared<CatInteractionService::Arguments::MattresInteractionArguments>(
        rope ? rope->RopeClicked() : noRope, _catContainer,
        [self, isSubscribed] {
            if (self) {
                self->ToggleSleep(isSubscribed);
            }
        },
        [self, isSubscribed] {
            if (self) {
                self->InitialSleep(isSubscribed);
            }
        },
        [self, isSubscribed] {
            if (self) {
                self->Finish(isSubscribed);
            }
        });
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{argument});
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::MattresInteraction>(arguments);
}

// Prepares the screen for the visit: turns off the rope's input relation, hides the props and
// connects the two sleep buttons. ExitAction undoes these steps.
void MattresCatInteractableObject::EntryAction() {
    if (Locations::Basement::Rope* rope = _rope.Get()) {
        if (auto* clickable = rope->Clickable()) {
            clickable->SetInputRelation(false);
        }
    }
    if (Props::PropsVisibilityChanger* changer = _propsChanger.Get()) {
        changer->HideAllProps();
    }
    engine::GameObject* controlsObject = SleepingControlsObject();
    SleepingControls* controls = controlsObject ? controlsObject->GetComponent<SleepingControls>() : nullptr;
    if (!controls) {
        return;
    }
    // Entering twice must not leave two handlers on a button, as one click would then charge
    // twice.
    RemoveButtonHandlers();
    controls->SetBuyText(engine::Format(BUY_TEXT_FORMAT, _skipPrice));
    if (engine::ui::Button* reward = controls->RewardButton()) {
        // The button is remembered next to its handle, so the handler can be removed later without
        // the interaction screen being current.
        _rewardButton = reward;
        _rewardHandle = reward->OnClick().Add(this, &MattresCatInteractableObject::HandleRewardButtonClick);
    }
    if (engine::ui::Button* buy = controls->BuyButton()) {
        _buyButton = buy;
        _buyHandle = buy->OnClick().Add(this, &MattresCatInteractableObject::HandleBuyButtonClick);
    }
}

void MattresCatInteractableObject::ExitAction() {
    if (Locations::Basement::Rope* rope = _rope.Get()) {
        // The rope is hidden here, while InitialSleep is what shows it.
        rope->SetVisible(false, true);
        if (auto* clickable = rope->Clickable()) {
            clickable->SetInputRelation(true);
        }
    }
    if (Props::PropsVisibilityChanger* changer = _propsChanger.Get()) {
        changer->ShowAllProps();
    }
    RemoveButtonHandlers();
}

// Can be called repeatedly: clearing both references makes a second call do nothing, so entry,
// exit and destruction may all use it.
void MattresCatInteractableObject::RemoveButtonHandlers() {
    if (engine::ui::Button* reward = _rewardButton.Get()) {
        reward->OnClick().Remove(_rewardHandle);
    }
    if (engine::ui::Button* buy = _buyButton.Get()) {
        buy->OnClick().Remove(_buyHandle);
    }
    _rewardButton = nullptr;
    _buyButton = nullptr;
}

// Brings the scene in line with the saved flag. When it is set, the cat goes straight to sleep,
// and for a subscriber the delayed wake-up starts as well; when it is not, only the rope appears.
void MattresCatInteractableObject::InitialSleep(bool isSubscribed) {
    if (_isSleeping->Item()) {
        FallAsleep(isSubscribed);
        if (isSubscribed && _visit) {
            WakeUpWithDelay(_visit->Token()).Forget();
        }
    }
    if (Locations::Basement::Rope* rope = _rope.Get()) {
        rope->SetVisible(true, !_isSleeping->Item());
    }
}

void MattresCatInteractableObject::ToggleSleep(bool isSubscribed) {
    // A subscriber's sleep cannot be broken off by a toggle; the delayed wake-up ends it.
    if (isSubscribed && _isSleeping->Item()) {
        return;
    }
    // The flag is flipped first and then acted on: from false it becomes true and the cat falls
    // asleep, and the next toggle makes it false and wakes the cat. Waking this way keeps the
    // visit open, unlike Exit.
    _isSleeping->SetItem(!_isSleeping->Item());
    if (!_isSleeping->Item()) {
        WakeUp();
        return;
    }
    FallAsleep(isSubscribed);
    if (isSubscribed && _visit) {
        WakeUpWithDelay(_visit->Token()).Forget();
    }
}

// The energy is filled before the finish is raised, so listeners already find it full.
void MattresCatInteractableObject::Finish(bool isSubscribed) {
    if (isSubscribed) {
        SetEnergyToMax();
    }
    RaiseFinished();
}

// Starts the sleep effects and a timer that runs until the energy is full. If no filling time is
// known, the error is logged and the cat sleeps without a timer, so no countdown is shown.
void MattresCatInteractableObject::FallAsleep(bool isSubscribed) {
    Utils::Commands::Command::Create<Commands::Gameplay::FallAsleep>(*Get<engine::DiContainer>())
        ->Execute()
        .Forget();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::SLEEP).Forget();
    if (engine::ParticleSystem* particles = _cat ? _cat->SleepingParticleSystem() : nullptr) {
        particles->GetGameObject().SetActive(true);
        particles->Play();
    }
    if (const auto& light = Get<engine::Optional<GameLocations::ILightSwitcherService>>()) {
        light->Switch(false);
    }
    // The old timer must go first: `_timeIsUpHandle` holds one handle, and overwriting it would
    // leave the earlier listener impossible to remove.
    EndTimer();
    engine::DateTime full;
    const auto& needs = Get<engine::Optional<Properties::IPropertiesService>>();
    if (needs && needs->TryGetPropertyFillingTime<Properties::EnergyProperty>(full)) {
        auto timers = Get<Core::Services::Timers::ITimersService>();
        _timer = timers->SetupTimer(SLEEPING_TIMER_KEY, full);
        _timeIsUpHandle = _timer->AddOnTimeIsUpListener(this, &MattresCatInteractableObject::HandleTimeIsUp);
        engine::Log::Info("MattresCatInteractableObject: asleep, full energy in " +
                          TimerText(_timer->TimeLeft()));
    } else {
        engine::Log::Error("Property value is not filling! Check sleeping parameters");
    }
    // The timer above runs on any screen; only the controls and the countdown need the interaction
    // screen.
    if (!OnInteractionScreen()) {
        return;
    }
    ShowSleepControls(true, isSubscribed);
    if (!isSubscribed && _timer) {
        engine::GameObject* controlsObject = SleepingControlsObject();
        engine::Ref<SleepingControls> controls =
            controlsObject ? controlsObject->GetComponent<SleepingControls>() : nullptr;
        std::shared_ptr<Core::Services::Timers::Timer> timer = _timer;
        // Captures the controls by a checked reference and the timer by shared ownership, so it
        // needs nothing from this object and copes with the controls being destroyed.
        auto update = [controls, timer] {
            if (controls) {
                controls->SetTimerText(TimerText(timer->TimeLeft()));
            }
        };
        // Called once by hand so that the right time shows before the next update comes.
        update();
        _disposable = engine::EveryUpdate(*this).Subscribe([update](engine::Unit) { update(); });
    }
}

void MattresCatInteractableObject::ShowSleepControls(bool asleep, bool isSubscribed) {
    // The reward button, the buy button and the timer show only for a sleeping cat without a
    // subscription. The header's close button is hidden in just one case, a subscriber's sleep;
    // awake, it is shown to everyone.
    const bool controlsShown = asleep && !isSubscribed;
    if (const auto& header = Get<engine::Optional<UI::Components::HeaderComponent::Header>>()) {
        if (engine::ui::Button* close = header->CloseButton()) {
            close->GetGameObject().SetActive(asleep ? !isSubscribed : true);
        }
    }
    engine::GameObject* controlsObject = SleepingControlsObject();
    SleepingControls* controls = controlsObject ? controlsObject->GetComponent<SleepingControls>() : nullptr;
    if (!controls) {
        return;
    }
    if (engine::ui::Button* reward = controls->RewardButton()) {
        reward->GetGameObject().SetActive(controlsShown);
    }
    if (engine::ui::Button* buy = controls->BuyButton()) {
        buy->GetGameObject().SetActive(controlsShown);
    }
    if (engine::GameObject* timer = controls->TimerContainer()) {
        timer->SetActive(controlsShown);
    }
}

// Formats seconds as hours, minutes and seconds: 3725 leaves 125 after one hour, which is 2
// minutes and 5 seconds, so "01:02:05". A negative time shows as zero. Hours are not wrapped at a
// day, so 90000 gives "25:00:00".
std::string MattresCatInteractableObject::TimerText(std::int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds % 3600) / 60;
    const std::int64_t rest = (seconds % 3600) % 60;
    return engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, rest);
}

void MattresCatInteractableObject::HandleTimeIsUp() {
    Exit();
}

engine::Task<> MattresCatInteractableObject::WakeUpWithDelay(engine::CancellationToken visit) {
    // A cancelled wait comes back as a status and not as an exception. The check must come before
    // any member is used, because OnDestroy also cancels this token.
    const engine::WaitStatus waited = co_await engine::Delay(SLEEPING_DURATION, visit).NoThrow();
    if (waited == engine::WaitStatus::Canceled) {
        co_return;  // left, or the place went
    }
    SetEnergyToMax();
    Exit();
}

// Stops the countdown, drops the listener and removes the timer from the service. Repeated calls
// are expected: falling asleep, waking and leaving all go through here.
void MattresCatInteractableObject::EndTimer() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (_timer) {
        _timer->RemoveOnTimeIsUpListener(_timeIsUpHandle);
        _timer.reset();
    }
    Get<Core::Services::Timers::ITimersService>()->RemoveTimer(SLEEPING_TIMER_KEY);
}

void MattresCatInteractableObject::StopSleepParticles() {
    if (engine::ParticleSystem* particles = _cat ? _cat->SleepingParticleSystem() : nullptr) {
        particles->Stop();
        particles->GetGameObject().SetActive(false);
    }
}

// Wakes the cat but keeps it on the mattress: the visit, the camera and the interaction go on, so
// the next toggle can put it to sleep again.
void MattresCatInteractableObject::WakeUp() {
    EndTimer();
    if (_wakeUpCommand) {
        _wakeUpCommand->Execute().Forget();
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::WAKE_UP).Forget();
    StopSleepParticles();
    if (const auto& light = Get<engine::Optional<GameLocations::ILightSwitcherService>>()) {
        light->Switch(true);
    }
    if (OnInteractionScreen()) {
        ShowSleepControls(false, false);
    }
    engine::Log::Info("MattresCatInteractableObject: awake");
}

void MattresCatInteractableObject::HandleRewardButtonClick() {
    if (!_visit) {
        return;
    }
    auto ads = Get<engine::Optional<Core::Services::Ads::IAdsService>>();
    if (!ads) {
        return;
    }
    // The ad can outlast the mattress, so the result is used only if the place still exists.
    engine::Ref<MattresCatInteractableObject> self(this);
    // The lambda is a coroutine and takes its data as parameters, which are copied into the
    // coroutine. Captures would belong to the temporary lambda, which is destroyed at the end of
    // this statement while the ad is still running.
    [](engine::Ref<MattresCatInteractableObject> place,
       std::shared_ptr<Core::Services::Ads::IAdsService> adsService) -> engine::Task<> {
        const bool watched = co_await adsService->TryShowRewarded();
        if (watched && place) {
            place->SetEnergyToMax();
            place->Exit();
        }
    }(self, ads)
                                                                            .Forget();
}

void MattresCatInteractableObject::HandleBuyButtonClick() {
    if (!_visit) {
        return;  // no visit to skip: nothing is charged
    }
    // The price is the one read at start, the same that the button shows. Energy is filled and the
    // visit ended only if the payment succeeds.
    if (Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(Core::Currency::CurrencyType::HARD,
                                                                     _skipPrice)) {
        SetEnergyToMax();
        Exit();
        return;
    }
    if (const auto& shop = Get<engine::Optional<OffersSystem::ShopService>>()) {
        // With too little currency the shop opens instead. The tab is chosen before the screen is
        // pushed, and the visit is not ended here.
        shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
    }
    if (const auto& navigator = Get<engine::Optional<Navigator>>()) {
        navigator->Push<UI::Root::Screens::ShopScreen>();
    }
}

void MattresCatInteractableObject::SetEnergyToMax() {
    if (auto energy =
            Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::EnergyProperty>()) {
        energy->SetLevel(energy->Max());
    }
}

// Ends the visit and undoes the sleep: clears the saved flag, wakes the cat, stops the timer and
// the particles, turns the light on, cancels the interaction and returns the camera.
void MattresCatInteractableObject::Exit() {
    // The zone's exit acts once per visit.
    if (!_visit) {
        return;
    }
    // The visit is taken out before anything else runs, so a nested call to Exit returns at once.
    // The reset is needed because an optional that was moved from still counts as holding a value.
    std::optional<engine::CancellationTokenSource> visit = std::move(_visit);
    _visit.reset();
    visit->Cancel();
    if (_isSleeping) {
        _isSleeping->SetItem(false);
    }
    // Made at start: at teardown the interaction's cancel ends the visit while the containers go.
    if (_wakeUpCommand) {
        _wakeUpCommand->Execute().Forget();
    }
    EndTimer();
    StopSleepParticles();
    if (const auto& light = Get<engine::Optional<GameLocations::ILightSwitcherService>>()) {
        light->Switch(true);
    }
    Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    engine::Log::Info("MattresCatInteractableObject: left the mattress");
}

bool MattresCatInteractableObject::OnInteractionScreen() const {
    const auto& navigator = Get<engine::Optional<Navigator>>();
    // The cast also yields null when there is no current screen, so that case counts as being
    // elsewhere.
    return navigator && dynamic_cast<UI::Root::Screens::InteractionScreen*>(navigator->Current()) != nullptr;
}

// Null without a navigator or while another screen is current, so callers must check the result.
engine::GameObject* MattresCatInteractableObject::SleepingControlsObject() const {
    const auto& navigator = Get<engine::Optional<Navigator>>();
    auto* screen =
        navigator ? dynamic_cast<UI::Root::Screens::InteractionScreen*>(navigator->Current()) : nullptr;
    return screen ? screen->SleepingControls() : nullptr;
}

void MattresCatInteractableObject::OnDestroy() {
    // Cancelled first, so that a pending delayed wake-up ends without touching this object.
    if (_visit) {
        _visit->Cancel();
    }
    CatInteractableObject::OnDestroy();
    // Repeats the steps of EndTimer with one difference: the timer service is checked first, since
    // it may no longer be there at teardown.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    if (_timer) {
        _timer->RemoveOnTimeIsUpListener(_timeIsUpHandle);
        _timer.reset();
    }
    if (const auto& timers = Get<Core::Services::Timers::ITimersService>()) {
        timers->RemoveTimer(SLEEPING_TIMER_KEY);
    }
    RemoveButtonHandlers();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::MattresCatInteractableObject);
