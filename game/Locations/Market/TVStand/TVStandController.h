#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/math/Vector2.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Locations/Market/TVStand/TVClipsAssetsConfig.h"
#include "game/Locations/Market/TVStand/TVSetup.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/Player/GameStateService/GameplayInteractionItems.h"
#include "game/Player/GameStateService/IInteractionZone.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"

namespace engine {
class AudioSource;
class RenderTexture;
class Transform;
class VideoPlayer;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class ClickableObject;
}
namespace game::Props {
class PropsVisibilityChanger;
}

namespace game::Locations::Market::TVStand {

class TvScreen;

// The market's TV stand: plays its clips on its screens, one loaded at a time, with the looping noise
// between clips. Dropping the cat on it or tapping it starts watching (the interaction state, the cat at
// its point, the market's props hidden, the banner asked for, the sound up when the setup says so); taps
// while watching change the clip; leaving puts everything back and adds a little mood.
class TVStandController final
    : public engine::UsesMore<CatInteractableObjectsBase::CatInteractableObject,
                              engine::Optional<GameStateService::IInteractionZoneCollector>,
                              engine::Optional<Properties::IPropertiesProvider>,
                              engine::Optional<CameraRelated::Services::IZoomCameraService>,
                              engine::Optional<CatInteractionService::ICatInteractionService>,
                              engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>,
                              engine::Optional<Core::Services::Ads::IAdsService>,
                              engine::Optional<Core::Services::Assets::IAssetsService>>,
      public GameStateService::IInteractionZone {
    ENGINE_COMPONENT(TVStandController)

public:
    static constexpr const char* ENTRY_POINT = "game::Locations::Market::TVStand::TVStandController";
    static constexpr const char* SETUP_KEY = "tvStandSetup";
    static constexpr float AUDIO_VOLUME = 0.5f;
    static constexpr float MOOD_PROPERTY_VALUE = 0.05f;

    ENGINE_FIELDS(TVStandController);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        return _onInteractionTriggered;
    }
    engine::Event<GameStateService::IInteractionZone&>& OnInteractionFinished() override {
        return _onInteractionFinished;
    }
    void Interact() override;
    void Exit() override;
    void HandleClick();

    const TVSetup& Setup() const noexcept { return _tvSetup; }
    bool IsActive() const noexcept { return _isActive; }
    bool IsChangingClip() const noexcept { return _processingSource; }
    int ClipIndex() const noexcept { return _clipIndex; }
    // The key of the clip held now; empty when none is.
    std::string HeldClip() const { return _isClipLoaded ? _videoAssetHandler : std::string(); }
    void SetClipsConfig(std::shared_ptr<const TVClipsAssetsConfig> config) {
        _clipsConfig = std::move(config);
    }
    const std::shared_ptr<engine::RenderTexture>& NoiseTexture() const noexcept { return _noiseTexture; }
    const std::shared_ptr<engine::RenderTexture>& VideoTexture() const noexcept { return _videoTexture; }

private:
    void ParseSetup();
    engine::Task<> Initialize();
    engine::Task<> ChangeClip();
    // Once per frame until `ready` holds (true) or the stand's source is cancelled (false).
    engine::Task<bool> WaitFor(std::function<bool()> ready);
    void ShowNoise();
    bool HasClips() const;

    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>
        _onInteractionTriggered;
    engine::Event<GameStateService::IInteractionZone&> _onInteractionFinished;

    engine::Ref<engine::AudioSource> _audioPlayer;
    engine::Ref<engine::VideoPlayer> _noisePlayer;
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    std::vector<engine::Ref<TvScreen>> _screens;
    // Sizes of the two render textures made when the stand wakes.
    engine::Vector2 _noiseTextureSize{64, 36};
    engine::Vector2 _videoTextureSize{128, 72};
    // The key of the clip list's configuration asset; empty: no clips.
    std::string _tvClipsAssetsConfig;
    engine::Ref<engine::Transform> _cameraZoomPoint;
    engine::Ref<engine::Transform> _catPoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    std::vector<GameStateService::GameplayInteractionItems> _itemToDisable;
    engine::Ref<::game::Props::PropsVisibilityChanger> _visibilityChanger;

    std::shared_ptr<engine::RenderTexture> _noiseTexture;
    std::shared_ptr<engine::RenderTexture> _videoTexture;
    std::shared_ptr<const TVClipsAssetsConfig> _clipsConfig;
    TVSetup _tvSetup;
    std::optional<engine::CancellationTokenSource> _ctx;
    bool _isActive = false;
    std::string _videoAssetHandler;
    int _clipIndex = 0;
    bool _processingSource = false;
    bool _isClipLoaded = false;
    engine::EventHandle _clickHandle;
    bool _registered = false;
};

}  // namespace game::Locations::Market::TVStand
