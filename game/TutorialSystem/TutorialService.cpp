#include "game/TutorialSystem/TutorialService.h"

namespace game::TutorialSystem {

void TutorialService::Bootstrap() {
    _steps = Get<Core::Services::Saving::ISavingService>()->GetPackage<Steps>(SAVE_KEY, Steps{});
    _skipTutorial =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->GetValue("skipTutorial").BoolValue();
    _unforcedTutorial =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->GetValue("unforcedTutorial").BoolValue();
}

}  // namespace game::TutorialSystem
