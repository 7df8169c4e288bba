#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Hud/TutorialSystem/ITutorialService.h"

namespace game::TutorialSystem {

// Keeps the done steps in the save package "TUTORIAL" (step name -> done), skips every step while the
// remote "skipTutorial" is on (or SkipTutorial was called), and reports a newly done step as the event
// ("tutorial", "<step name in lower case>_completed") and the signal TutorialStepCompleted.
class TutorialService final : public engine::Uses<Core::Services::Analytics::IAnalyticsService,
                                                  Core::Services::RemoteConfig::IRemoteConfigService,
                                                  engine::SignalBus, Core::Services::Saving::ISavingService>,
                              public ITutorialService {
    ENGINE_TYPE_NAME(TutorialService)

public:
    using Steps = tsl::ordered_map<std::string, bool>;
    static inline const Core::Services::Saving::SaveKey<Steps> SAVE_KEY{"TUTORIAL"};
    static constexpr const char* EVENT_CATEGORY = "tutorial";
    static constexpr const char* EVENT_SUFFIX = "_completed";

    bool UnforcedTutorial() const override { return _unforcedTutorial; }
    void Bootstrap() override;
    bool IsStepCompleted(TutorialStep step) override;
    void SetStepCompleted(TutorialStep step, bool silent) override;
    void SkipTutorial() override { _skipTutorial = true; }
    void SkipTutorialStep(TutorialStep step) override;
    void SkipTutorialStep(const std::vector<TutorialStep>& steps) override;

    bool IsSkipping() const { return _skipTutorial; }
    // The analytics action of a done step.
    static std::string EventAction(TutorialStep step);

private:
    Steps& StoredSteps();

    std::shared_ptr<Core::Services::Saving::ISaveContainer<Steps>> _steps;
    bool _skipTutorial = false;
    bool _unforcedTutorial = false;
};

}  // namespace game::TutorialSystem
