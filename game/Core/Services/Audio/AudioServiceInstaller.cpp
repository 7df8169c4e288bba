/*
 * Hooks the audio service into the scene scope: the macro at the end registers the installer with
 * the engine, which supplies the container that receives the clip table and the service playing
 * from it.
 */
#include "game/Core/Services/Audio/AudioServiceInstaller.h"

#include "engine/assets/ConfigAssets.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Core/Services/Audio/AudioClipsConfig.h"
#include "game/Core/Services/Audio/AudioService.h"

namespace game::Core::Services::Audio {

void AudioServiceInstaller::InstallBindings(engine::DiContainer& container) {
    engine::BindConfig<AudioClipsConfig>(container);
    container.BindInterfacesAndSelfTo<AudioService, IAudioService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(AudioServiceInstaller, engine::InstallScope::Scene, 10);

}  // namespace game::Core::Services::Audio
