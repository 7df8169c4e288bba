#include "game/Core/Services/Audio/AudioServiceInstaller.h"

#include "engine/assets/ConfigAssets.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Services/Audio/AudioClipsConfig.h"
#include "game/Core/Services/Audio/AudioService.h"

namespace game::Core::Services::Audio {

void AudioServiceInstaller::InstallBindings(engine::DiContainer& container) {
    engine::BindConfig<AudioClipsConfig>(container);
    container.BindInterfacesAndSelfTo<AudioService, IAudioService>().AsSingle();
}

}  // namespace game::Core::Services::Audio
