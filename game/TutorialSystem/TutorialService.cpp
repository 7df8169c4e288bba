#include "game/TutorialSystem/TutorialService.h"

namespace game::TutorialSystem {

TutorialService::TutorialService(
    std::shared_ptr<Core::Services::Saving::ISavingService> savingService,
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService)
    : _savingService(std::move(savingService)), _remoteConfigService(std::move(remoteConfigService)) {}

void TutorialService::Bootstrap() {
    _steps = _savingService->GetPackage<Steps>(SAVE_KEY, Steps{});
    _skipTutorial = _remoteConfigService->Get(Core::Services::RemoteConfig::RemoteKeys::SkipTutorial);
    _unforcedTutorial = _remoteConfigService->Get(Core::Services::RemoteConfig::RemoteKeys::UnforcedTutorial);
}

}  // namespace game::TutorialSystem
