#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/TutorialSystem/ITutorialService.h"

namespace game::TutorialSystem {

// Stand-in until the tutorial exists: it reads the "TUTORIAL" package (step name -> completed) and the
// remote flags "skipTutorial" and "unforcedTutorial", and runs no step.
class TutorialService final : public engine::Uses<Core::Services::Saving::ISavingService,
                                                  Core::Services::RemoteConfig::IRemoteConfigService>,
                              public ITutorialService {
    ENGINE_TYPE_NAME(TutorialService)

public:
    using Steps = tsl::ordered_map<std::string, bool>;
    static constexpr const char* SAVE_KEY = "TUTORIAL";

    void Bootstrap() override;

    bool SkipTutorial() const { return _skipTutorial; }
    bool UnforcedTutorial() const { return _unforcedTutorial; }

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<Steps>> _steps;
    bool _skipTutorial = false;
    bool _unforcedTutorial = false;
};

}  // namespace game::TutorialSystem
