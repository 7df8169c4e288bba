#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/TutorialSystem/ITutorialService.h"

namespace game::TutorialSystem {

// Stand-in until the tutorial exists: it reads the "TUTORIAL" package (step name -> completed) and the
// remote flags "skipTutorial" and "unforcedTutorial", and runs no step.
class TutorialService final : public ITutorialService {
    ENGINE_TYPE_NAME(TutorialService)

public:
    using Steps = tsl::ordered_map<std::string, bool>;
    static constexpr const char* SAVE_KEY = "TUTORIAL";

    using Inject = engine::Deps<Core::Services::Saving::ISavingService,
                                Core::Services::RemoteConfig::IRemoteConfigService>;
    TutorialService(std::shared_ptr<Core::Services::Saving::ISavingService> savingService,
                    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService);

    void Bootstrap() override;

    bool SkipTutorial() const { return _skipTutorial; }
    bool UnforcedTutorial() const { return _unforcedTutorial; }

private:
    std::shared_ptr<Core::Services::Saving::ISavingService> _savingService;
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> _remoteConfigService;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<Steps>> _steps;
    bool _skipTutorial = false;
    bool _unforcedTutorial = false;
};

}  // namespace game::TutorialSystem
