#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Ads/IGameBanner.h"

namespace game::Core::Services::Ads {

// Shows or hides the banner on request and publishes whether it is wanted. Nothing in the game calls
// SetBannerActive yet.
class GameBanner final : public engine::Uses<IAdsService>, public IGameBanner {
    ENGINE_TYPE_NAME(GameBanner)

public:
    const engine::IReadOnlyReactiveProperty<bool>& BannerActive() const override {
        return _bannerActive.AsReadOnly();
    }
    engine::Rect GetLayoutRect() const override { return Get<IAdsService>()->GetBannerLayout(); }
    float GetAdaptiveBannerHeight() const override { return Get<IAdsService>()->GetBannerHeight(); }

    void SetBannerActive(bool active);

private:
    engine::ReactiveProperty<bool> _bannerActive{false};
    bool _isShowing = false;
};

}  // namespace game::Core::Services::Ads
