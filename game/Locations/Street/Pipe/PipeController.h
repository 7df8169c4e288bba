#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Cat {
class Cat;
}

namespace game::Locations::Street::Pipe {

class ExplosionAnimationPath;
class PipePart;
class PipeTrigger;
class PipeValve;

// The street's gas pipe. Once the valve is open, the gas volume's ignition blows it up: props are thrown,
// the cat is blown along the path, the camera shakes, the pieces fly and the pipe burns. It then rests
// "streetPipeCooldown" minutes on the local clock (saved as "PIPE_RESET_TIME"), during which every load
// of the street shows it broken and burning.
class PipeController final
    : public engine::Component,
      public engine::Uses<Core::Services::Saving::ISavingService,
                          CatInteractionService::ICatInteractionService, Cat::ISpawnCatService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          Core::Services::RemoteConfig::IRemoteConfigService> {
    ENGINE_COMPONENT(PipeController)

public:
    static inline const Core::Services::Saving::SaveKey<std::string> PIPE_RESET_KEY{"PIPE_RESET_TIME"};
    static constexpr const char* PIPE_COOLDOWN_KEY = "streetPipeCooldown";
    static constexpr float EXPLOSION_FORCE = 15.0f;
    static constexpr float PARTS_FORCE = 10.0f;
    static constexpr float PROPS_RADIUS = 7.0f;
    static constexpr int MAX_PROPS_COLLIDERS = 30;
    static constexpr float FLAMES_DELAY = 2.0f;
    static constexpr double DEFAULT_RELOAD_MINUTES = 1.0;

    bool OnCooldown() const noexcept { return _onCooldown; }
    double ReloadTime() const noexcept { return _reloadTime; }
    // Whether the pipe has started (the cat came and the rest was read).
    bool Started() const noexcept { return _started; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(PipeController);

private:
    engine::Task<> StartAsync();
    void LoadResetTime();
    void GetReloadTime();
    void HandleValveOpened();
    void HandleFireTrigger();
    void Explode();
    engine::Task<> ExplodeAsync();
    void SaveResetTime();
    void StartCatInteraction();
    void ApplyForceToProps();
    void ShakeCamera();

    engine::Ref<PipeTrigger> _pipeTrigger;
    engine::Ref<PipeValve> _valve;
    engine::Ref<ExplosionAnimationPath> _path;
    engine::Ref<engine::ParticleSystem> _explodeParticle;
    engine::Ref<engine::Transform> _explosionPoint;
    std::vector<engine::Ref<PipePart>> _pipeParts;
    std::vector<engine::Ref<engine::ParticleSystem>> _fireParticle;
    engine::Ref<engine::AudioSource> _explodeSound;

    engine::Ref<Cat::Cat> _cat;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::string>> _resetContainer;
    double _reloadTime = DEFAULT_RELOAD_MINUTES;
    bool _onCooldown = false;
    bool _started = false;
    engine::Tween _cameraShake;
    engine::EventHandle _opened;
    engine::EventHandle _triggered;
    bool _listensValve = false;
    bool _listensTrigger = false;
};

}  // namespace game::Locations::Street::Pipe
