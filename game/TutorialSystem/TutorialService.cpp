/*
 * Loads the tutorial's saved steps and its two remote flags into the service.
 */
#include "game/TutorialSystem/TutorialService.h"

namespace game::TutorialSystem {

// Before this call _steps is null and both flags are false. An empty step map is passed as the
// package's default.
void TutorialService::Bootstrap() {
    _steps = Get<Core::Services::Saving::ISavingService>()->GetPackage<Steps>(SAVE_KEY, Steps{});
    _skipTutorial = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::SkipTutorial);
    _unforcedTutorial = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::UnforcedTutorial);
}

}  // namespace game::TutorialSystem
