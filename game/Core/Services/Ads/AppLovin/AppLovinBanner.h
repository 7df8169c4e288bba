#pragma once

#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/math/Rect.h"
#include "game/Configs/AdsUnitsIds.h"
#include "game/Core/Services/Ads/AppLovin/BaseAppLovinAd.h"

namespace game::Core::Services::Ads {

// The banner at the top centre: a header bid for its size (728 x 90 on tablets, 320 x 50 otherwise),
// then the adaptive banner of the mediation unit on an opaque white background.
class AppLovinBanner final : public BaseAppLovinAd {
public:
    AppLovinBanner(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                   vendors::ads::AdMediationSdk& sdk, engine::CancellationToken lifetime);
    ~AppLovinBanner() override;

    AdFormat Format() const override { return AdFormat::Banner; }

    void PreparePlacement(const Configs::AdsUnitsIds& unitsIds, const Configs::AdsUnitsIds& amazonUnitsIds);
    void Show();
    void Hide();
    engine::Rect Layout() const;

private:
    void Create();

    engine::CancellationToken _lifetime;
    std::string _unitId;
    std::vector<std::function<void(vendors::ads::AdMediationSdk&)>> _unregister;
};

}  // namespace game::Core::Services::Ads
