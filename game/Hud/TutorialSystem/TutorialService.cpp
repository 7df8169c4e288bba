/*
 * Keeps tutorial progress in one save package that the queries and marks reach through
 * StoredSteps. SetStepCompleted asks IsStepCompleted first, so a step already done or being
 * skipped causes neither event nor signal.
 */
#include "game/Hud/TutorialSystem/TutorialService.h"

#include "engine/core/Text.h"
#include "game/Hud/TutorialSystem/TutorialStepCompleted.h"

namespace game::TutorialSystem {

using Core::Services::RemoteConfig::RemoteKeys;

namespace {

// This name is both the key in the save and the base of the analytics action, so a changed name
// would no longer match progress already saved.
std::string StepName(TutorialStep step) {
    return ToString(step);
}

}  // namespace

void TutorialService::Bootstrap() {
    _steps = Get<Core::Services::Saving::ISavingService>()->GetPackage<Steps>(SAVE_KEY, Steps{});
    auto& remote = *Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _unforcedTutorial = remote.Get(RemoteKeys::UnforcedTutorial);
    // A skip already asked for in this run stays.
    _skipTutorial = _skipTutorial || remote.Get(RemoteKeys::SkipTutorial);
}

TutorialService::Steps& TutorialService::StoredSteps() {
    if (!_steps) {
        // Asked before start-up has read the saves: the package is taken now.
        _steps = Get<Core::Services::Saving::ISavingService>()->GetPackage<Steps>(SAVE_KEY, Steps{});
    }
    return _steps->Item();
}

bool TutorialService::IsStepCompleted(TutorialStep step) {
    Steps& steps = StoredSteps();
    const std::string name = StepName(step);
    if (_skipTutorial) {
        steps[name] = true;
    }
    // Looked up with find, since operator[] would insert an entry just for asking. A missing name
    // means not done.
    const auto found = steps.find(name);
    return found != steps.end() && found->second;
}

void TutorialService::SetStepCompleted(TutorialStep step, bool silent) {
    // Must be read before the write below, or every step would look already done and nothing would
    // be reported.
    const bool wasCompleted = IsStepCompleted(step);
    StoredSteps()[StepName(step)] = true;
    if (wasCompleted) {
        return;
    }
    if (!silent) {
        Get<Core::Services::Analytics::IAnalyticsService>()->TrackEvent(EVENT_CATEGORY, EventAction(step));
    }
    Get<engine::SignalBus>()->Fire(TutorialStepCompleted{step});
}

void TutorialService::SkipTutorialStep(TutorialStep step) {
    StoredSteps()[StepName(step)] = true;
}

void TutorialService::SkipTutorialStep(const std::vector<TutorialStep>& steps) {
    for (TutorialStep step : steps) {
        SkipTutorialStep(step);
    }
}

// BathPropertyOpenLocation becomes "bathpropertyopenlocation_completed".
std::string TutorialService::EventAction(TutorialStep step) {
    return engine::ToLowerAscii(StepName(step)) + EVENT_SUFFIX;
}

}  // namespace game::TutorialSystem
