/*
 * Runs the stand as coroutines tied to one cancellation source. Awake makes the textures and loads
 * the clip list; Start reads the setup, hooks up taps and the zone collector, creates the source
 * and starts Initialize, which gets the noise playing and then asks ChangeClip for the first clip.
 * HandleClick sends a tap to Interact or ChangeClip depending on _isActive, and Exit reverses
 * Interact. _processingSource keeps two changes from overlapping, and _isClipLoaded records that a
 * clip must be handed back to the assets service. The services are optional: without one, its step
 * is skipped or the default setup is used.
 */
#include "game/Locations/Market/TVStand/TVStandController.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/tween/Ease.h"
#include "game/Care/Properties/IProperty.h"
#include "game/Care/Properties/PropertiesSet.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Market/TVStand/TvScreen.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/TVInteractionArgument.h"
#include "game/Player/CatInteractionService/Interactions/TVInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/World/Props/PropsViewContainer.h"

namespace game::Locations::Market::TVStand {

using Collector = engine::Optional<GameStateService::IInteractionZoneCollector>;
using Needs = engine::Optional<Properties::IPropertiesProvider>;
using Zoom = engine::Optional<CameraRelated::Services::IZoomCameraService>;
using CatInteractions = engine::Optional<CatInteractionService::ICatInteractionService>;
using Remote = engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>;
using Ads = engine::Optional<Core::Services::Ads::IAdsService>;
using AssetsService = engine::Optional<Core::Services::Assets::IAssetsService>;

void TVStandController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_audioPlayer), engine::Required);
    v(ENGINE_FIELD(_noisePlayer), engine::Required);
    v(ENGINE_FIELD(_videoPlayer), engine::Required);
    v(ENGINE_FIELD(_screens));
    v(ENGINE_FIELD(_noiseTextureSize));
    v(ENGINE_FIELD(_videoTextureSize));
    v(ENGINE_FIELD(_tvClipsAssetsConfig));
    v(ENGINE_FIELD(_cameraZoomPoint));
    v(ENGINE_FIELD(_catPoint));
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_itemToDisable));
    v(ENGINE_FIELD(_visibilityChanger));
}

namespace {

// Cuts the size to whole pixels and raises anything below 1 to 1, so a texture never gets a zero
// or negative side: 128.9 by 0.5 becomes 128 by 1.
std::shared_ptr<engine::RenderTexture> MakeTexture(const engine::Vector2& size) {
    const int width = size.x >= 1 ? static_cast<int>(size.x) : 1;
    const int height = size.y >= 1 ? static_cast<int>(size.y) : 1;
    return std::make_shared<engine::RenderTexture>(width, height, 0);
}

}  // namespace

void TVStandController::Awake() {
    _noiseTexture = MakeTexture(_noiseTextureSize);
    _videoTexture = MakeTexture(_videoTextureSize);
    // A list handed in through SetClipsConfig before waking wins over the asset key. If the load
    // fails, the error is logged and the list stays null, which HasClips reads as no clips.
    if (!_clipsConfig && !_tvClipsAssetsConfig.empty()) {
        if (engine::Assets* assets = engine::Assets::TryCurrent()) {
            try {
                _clipsConfig = assets->Load<TVClipsAssetsConfig>(_tvClipsAssetsConfig);
            } catch (const std::exception& error) {
                engine::Log::Error("TVStandController {0}: no clip list {1}: {2}", Name(),
                                   _tvClipsAssetsConfig, error.what());
            }
        }
    }
}

void TVStandController::Start() {
    ParseSetup();
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &TVStandController::HandleClick);
    }
    if (auto collector = Get<Collector>()) {
        collector->Register(*this);
        _registered = true;
    } else {
        engine::Log::Warning("TVStandController {0}: no zone collector; watching raises no interaction",
                             Name());
    }
    // The source must exist before Initialize starts: WaitFor returns false at once without it,
    // and the noise would never play.
    _ctx.emplace();
    Initialize().Forget();
}

// A missing service is thrown into the same handler as a failed decode, so both end in one log
// line and the same defaults: text that is not JSON gives MonoSplited with audio off.
void TVStandController::ParseSetup() {
    try {
        auto remote = Get<Remote>();
        if (!remote) {
            throw std::runtime_error("no remote configuration");
        }
        const std::string text = remote->Get(Core::Services::RemoteConfig::RemoteKeys::TvStandSetup);
        _tvSetup = engine::JsonCodec::Decode<TVSetup>(text);
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Can't parse setup for TV Stand with error: ") + error.what());
        _tvSetup = TVSetup();
        _tvSetup.StandMode = TVStandMode::MonoSplited;
        _tvSetup.NextVideoOnClick = true;
        _tvSetup.PlayAudio = false;
    }
}

bool TVStandController::HasClips() const {
    return _clipsConfig && !_clipsConfig->ClipsReferences().empty();
}

// NoThrow turns cancellation into a status, so callers test a bool instead of catching an
// exception. A true result does not promise that the awaited player still exists: the predicates
// used here also end the wait when their player is gone, so callers check it again.
engine::Task<bool> TVStandController::WaitFor(std::function<bool()> ready) {
    if (!_ctx || _ctx->IsCancellationRequested()) {
        co_return false;
    }
    const engine::WaitStatus status = co_await engine::WaitUntil(std::move(ready), _ctx->Token()).NoThrow();
    co_return status != engine::WaitStatus::Canceled;
}

engine::Task<> TVStandController::Initialize() {
    engine::VideoPlayer* video = _videoPlayer.Get();
    engine::VideoPlayer* noise = _noisePlayer.Get();
    if (!video || !noise) {
        co_return;
    }
    video->SetIsLooping(true);
    video->SetTargetTexture(_videoTexture);
    video->EnableAudioTrack(0, true);
    video->SetDirectAudioVolume(0, 1.0f);
    video->SetTargetAudioSource(0, _audioPlayer.Get());
    noise->SetIsLooping(true);
    noise->SetTargetTexture(_noiseTexture);
    noise->Prepare();
    engine::Ref<engine::VideoPlayer> noiseRef(noise);
    // The lambda holds a Ref, not the raw pointer, as the player can be destroyed between frames;
    // the null test then ends the wait instead of calling into a missing player.
    std::function<bool()> noiseReady = [noiseRef] { return !noiseRef || noiseRef->IsPrepared(); };
    engine::Task<bool> noiseWait = WaitFor(std::move(noiseReady));
    const bool prepared = co_await noiseWait;
    if (!prepared || !_noisePlayer) {
        co_return;
    }
    _noisePlayer->Play();
    if (HasClips()) {
        ChangeClip().Forget();
    }
}

void TVStandController::ShowNoise() {
    for (const engine::Ref<TvScreen>& screen : _screens) {
        if (TvScreen* s = screen.Get()) {
            s->ChangeScreenMode(TVStandMode::MonoRepeated);
            s->SetInputTexture(_noiseTexture);
        }
    }
}

// Swaps the held clip for the one at _clipIndex, with noise on the screens until the new one
// plays. The first exits come before _processingSource is raised; the later ones must lower it
// again, or further taps would be ignored for good.
engine::Task<> TVStandController::ChangeClip() {
    // Without clips a change has nothing to step through (an index modulo zero): the noise stays.
    if (_processingSource || !HasClips() || !_ctx || _ctx->IsCancellationRequested()) {
        co_return;
    }
    auto assets = Get<AssetsService>();
    if (!assets) {
        engine::Log::Warning("TVStandController {0}: no assets service; no clip plays", Name());
        co_return;
    }
    _processingSource = true;
    ShowNoise();
    // The player lets go of the old clip before the service gets it back, so it is not left
    // playing a released clip.
    if (engine::VideoPlayer* video = _videoPlayer.Get()) {
        video->Stop();
        video->SetClip(nullptr);
    }
    // Must run before _videoAssetHandler is overwritten below, since that key tells the service
    // which clip to release.
    if (_isClipLoaded) {
        assets->ReleaseVideoClip(_videoAssetHandler);
        _isClipLoaded = false;
    }
    const std::vector<std::string>& clips = _clipsConfig->ClipsReferences();
    // The index can lie past the end if SetClipsConfig put in a shorter list: index 2 with a list
    // of one starts again at 0.
    if (_clipIndex < 0 || _clipIndex >= static_cast<int>(clips.size())) {
        _clipIndex = 0;
    }
    _videoAssetHandler = clips[static_cast<std::size_t>(_clipIndex)];
    // Bound to the stand's source: a stand gone during the load is never handed the clip, and the
    // service lets the clip go when it arrives.
    engine::Task<std::shared_ptr<engine::VideoClip>> load =
        assets->LoadVideoClip(_videoAssetHandler, _ctx->Token());
    std::shared_ptr<engine::VideoClip> clip;
    bool canceled = false;
    try {
        clip = co_await load;
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    }
    // The index has not moved yet, so a cancelled load does not use up a clip.
    if (canceled) {
        _processingSource = false;
        co_return;
    }
    // Moves on even if the load gave nothing, so a list of several clips does not get stuck on one
    // that fails. With three clips the index goes 0, 1, 2, 0.
    _clipIndex = (_clipIndex + 1) % static_cast<int>(clips.size());
    engine::VideoPlayer* video = _videoPlayer.Get();
    // A clip that arrives with no player left to show it goes straight back, because _isClipLoaded
    // stays false and OnDestroy would not release it.
    if (!clip || !video) {
        if (clip) {
            assets->ReleaseVideoClip(_videoAssetHandler);
        }
        _isClipLoaded = false;
        _processingSource = false;
        co_return;
    }
    // Set before the waits below, so that a stand destroyed while the player prepares still
    // releases the clip in OnDestroy.
    _isClipLoaded = true;
    video->SetClip(clip);
    video->Prepare();
    engine::Ref<engine::VideoPlayer> videoRef(video);
    std::function<bool()> videoReady = [videoRef] { return !videoRef || videoRef->IsPrepared(); };
    engine::Task<bool> prepareWait = WaitFor(std::move(videoReady));
    const bool prepared = co_await prepareWait;
    bool settable = false;
    if (prepared) {
        std::function<bool()> timeSettable = [videoRef] { return !videoRef || videoRef->CanSetTime(); };
        engine::Task<bool> timeWait = WaitFor(std::move(timeSettable));
        settable = co_await timeWait;
    }
    // The clip stays held on this path; the next change or OnDestroy hands it back.
    if (!settable || !_videoPlayer) {
        _processingSource = false;
        co_return;
    }
    _videoPlayer->SetTime(0);
    _videoPlayer->Play();
    for (const engine::Ref<TvScreen>& screen : _screens) {
        if (TvScreen* s = screen.Get()) {
            s->ChangeScreenMode(_tvSetup.StandMode);
            s->SetInputTexture(_videoTexture);
        }
    }
    engine::Log::Info("TVStandController: clip {0} plays", _videoAssetHandler);
    _processingSource = false;
}

// The tap that starts watching does not change the clip; from the next tap until Exit, taps step
// through the clips.
void TVStandController::HandleClick() {
    if (!_isActive) {
        Interact();
        return;
    }
    ChangeClip().Forget();
}

void TVStandController::Interact() {
    _isActive = true;
    if (engine::AudioSource* audio = _audioPlayer.Get()) {
        audio->SetVolume(_tvSetup.PlayAudio ? AUDIO_VOLUME : 0.0f);
    }
    if (!_onInteractionTriggered.Empty()) {
        auto args = std::make_shared<GameStateService::InteractionStateArgs>(ENTRY_POINT);
        args->ItemsToDisable = _itemToDisable;
        // The actions capture their own Ref and not the stand, so they do not depend on its
        // lifetime. On entry the clickable stops following the input state, which keeps taps on
        // the stand working while input is blocked; on exit it follows it again.
        engine::Ref<Cat::PropsInteraction::ClickableObject> clickable = _clickableObject;
        args->OnEntryAction = [clickable] {
            if (clickable) {
                clickable->SetInputRelation(false);
            }
        };
        args->OnExitAction = [clickable] {
            if (clickable) {
                clickable->SetInputRelation(true);
            }
        };
        _onInteractionTriggered.Raise(*this, args);
    }
    if (auto zoom = Get<Zoom>(); zoom && _cameraZoomPoint) {
        zoom->Zoom(_cameraZoomPoint->Position(), 0.0f, engine::Ease::Linear, true).Forget();
    }
    if (auto interactions = Get<CatInteractions>()) {
        const engine::Vector3 catPoint = _catPoint ? _catPoint->Position() : GetTransform().Position();
        const engine::Vector3 catPosition = SpawnCat().GetCat().GetTransform().Position();
        auto arguments =
            std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
                std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{
                    std::make_shared<CatInteractionService::Arguments::TVInteractionArgument>(catPoint,
                                                                                              catPosition)});
        interactions->InteractAsync<CatInteractionService::Interactions::TVInteraction>(arguments).Forget();
    }
    if (::game::Props::PropsVisibilityChanger* changer = _visibilityChanger.Get()) {
        changer->HideAllProps();
    }
    if (auto ads = Get<Ads>()) {
        engine::Log::Info("TVStandController: the cat watches; the banner is asked for");
        ads->ShowBanner();
    }
}

void TVStandController::Exit() {
    if (auto ads = Get<Ads>()) {
        engine::Log::Info("TVStandController: the cat stops watching; the banner is hidden");
        ads->HideBanner();
    }
    if (::game::Props::PropsVisibilityChanger* changer = _visibilityChanger.Get()) {
        changer->ShowAllProps();
    }
    std::shared_ptr<Properties::IProperty> mood;
    if (auto needs = Get<Needs>()) {
        mood = needs->Properties().Get(Properties::PropertyType::Mood);
    }
    if (auto interactions = Get<CatInteractions>()) {
        interactions->CancelInteraction();
    }
    if (mood) {
        mood->UpdateLevelValue(MOOD_PROPERTY_VALUE);
    }
    if (auto zoom = Get<Zoom>()) {
        zoom->Return(0.0f, engine::Ease::Linear, false).Forget();
    }
    // Mutes the source without stopping it, as the clip goes on playing through it after the cat
    // leaves.
    if (engine::AudioSource* audio = _audioPlayer.Get()) {
        audio->SetVolume(0.0f);
    }
    _isActive = false;
}

void TVStandController::OnDestroy() {
    if (_registered) {
        if (auto collector = Get<Collector>()) {
            collector->Unregister(*this);
        }
        _registered = false;
    }
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    // A clip still loading is not covered here: _isClipLoaded is false until it arrives, and the
    // cancel below deals with that load.
    if (_isClipLoaded) {
        if (auto assets = Get<AssetsService>()) {
            assets->ReleaseVideoClip(_videoAssetHandler);
        }
        _isClipLoaded = false;
    }
    // Cancelling makes pending waits return false and a pending load throw OperationCanceled, so
    // the coroutines end. There is no source if the stand is destroyed before Start.
    if (_ctx) {
        if (!_ctx->IsCancellationRequested()) {
            _ctx->Cancel();
        }
        _ctx->Dispose();
        _ctx.reset();
    }
    CatInteractableObject::OnDestroy();
}

}  // namespace game::Locations::Market::TVStand

ENGINE_REGISTER_COMPONENT(game::Locations::Market::TVStand::TVStandController);
