#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Configs/RateUsConfig.h"
#include "game/Configs/RateUsSettings.h"
#include "game/Configs/RateUsShowType.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "vendors/review/ReviewManager.h"

namespace game::OffersSystem {

// When to ask the player to rate the game, and the store's review flow. Bound in no installer: nothing
// in the game asks for it yet.
class RateUsService final
    : public engine::Uses<Core::Services::RemoteConfig::IRemoteConfigService, Configs::RateUsConfig,
                          Configs::RateUsSettings, engine::Optional<vendors::review::ReviewManager>>,
      public engine::IInitializable {
    ENGINE_TYPE_NAME(RateUsService)

public:
    // The show moment is remote "rate_us_show_moment" as a show type's name in any letter case,
    // BeforeWinScreen when it names none.
    void Initialize() override;

    const Configs::RateUsSaveData& RateUsSaveData() const { return Get<Configs::RateUsConfig>()->GetModel(); }
    const Configs::RateUsSettingsData& RateUsSettingsData() const {
        return Get<Configs::RateUsSettings>()->GetModel();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsRateCompleted() const {
        return _isRateCompleted.AsReadOnly();
    }
    Configs::RateUsShowType ShowMoment() const { return _showMoment; }

    void CompleteRateUs() { _isRateCompleted.SetValueAndForceNotify(true); }
    // Counts one try when `showType` is the show moment.
    void ShowRateUsPopup(Configs::RateUsShowType showType);
    bool CheckStartCount(int activatedStars) const {
        return activatedStars >= RateUsSettingsData().MinRating;
    }
    bool IsRateUsWillShow() const;
    void OpenFeedbackPopup() {}
    // The store's review flow; when it cannot be had or launched, the game's page in the store.
    engine::Task<> RequestReview();

private:
    engine::ReactiveProperty<bool> _isRateCompleted{false};
    Configs::RateUsShowType _showMoment = Configs::RateUsShowType::BeforeWinScreen;
    int _tries = 0;
    int _shownCount = 0;
};

}  // namespace game::OffersSystem
