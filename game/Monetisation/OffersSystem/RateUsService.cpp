/*
 * Decides whether a rating prompt is due and runs the store's review flow. Initialize must come
 * first, as it loads the saved completion and the remote show moment; ShowRateUsPopup then counts
 * tries at that moment, and IsRateUsWillShow compares the count with the configured rounds.
 */
#include "game/Monetisation/OffersSystem/RateUsService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game::OffersSystem {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast matters: std::tolower is undefined for negative values other than EOF, which a
        // signed char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

void RateUsService::Initialize() {
    _isRateCompleted.SetValue(RateUsSaveData().IsRateCompleted);
    const std::string moment = Lower(Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::RateUsShowMoment));
    // Set before the search, so an unknown or empty name ends at this default even if Initialize
    // runs again.
    _showMoment = Configs::RateUsShowType::BeforeWinScreen;
    for (const auto& [value, name] : engine::EnumNamesOf<Configs::RateUsShowType>()) {
        if (Lower(std::string(name)) == moment) {
            _showMoment = value;
        }
    }
}

void RateUsService::ShowRateUsPopup(Configs::RateUsShowType showType) {
    if (showType == _showMoment) {
        ++_tries;
    }
}

bool RateUsService::IsRateUsWillShow() const {
    const auto& settings = RateUsSettingsData();
    const auto& rounds = settings.CompletedRounds;
    // The count must equal a listed round, not just reach it: with rounds [2], try 1 and try 3
    // don't match. Without a list nothing matches.
    const bool roundMatches = rounds && std::find(rounds->begin(), rounds->end(), _tries) != rounds->end();
    return roundMatches && !_isRateCompleted.Value() && settings.RateUsEnable &&
           _shownCount < settings.MaxImpressionsPerSession;
}

engine::Task<> RateUsService::RequestReview() {
    const std::string application = engine::Application::Identifier();
    // The manager is optional. What is used after the first wait is held in locals, so the flow no
    // longer reads the service's members.
    auto manager = Get<engine::Optional<vendors::review::ReviewManager>>();
    if (!manager) {
        vendors::review::ReviewManager::OpenStorePage(application);
        co_return;
    }
    const vendors::review::ReviewFlowRequest request = co_await manager->RequestReviewFlow();
    // A request can report no error and still carry no info, so both are checked before Info is
    // dereferenced below.
    if (request.Error != vendors::review::ReviewErrorCode::NoError || !request.Info) {
        engine::Log::Warning("RateUs: no review flow ({0}); the store page opens", ToString(request.Error));
        vendors::review::ReviewManager::OpenStorePage(application);
        co_return;
    }
    const vendors::review::ReviewErrorCode launched = co_await manager->LaunchReviewFlow(*request.Info);
    if (launched != vendors::review::ReviewErrorCode::NoError) {
        engine::Log::Warning("RateUs: the review flow did not launch ({0}); the store page opens",
                             ToString(launched));
        vendors::review::ReviewManager::OpenStorePage(application);
    }
}

}  // namespace game::OffersSystem
