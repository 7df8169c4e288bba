/*
 * Acts only on a change of the requested state, and publishes the new value before telling the
 * advert service.
 */
#include "game/Core/Services/Ads/GameBanner.h"

namespace game::Core::Services::Ads {

void GameBanner::SetBannerActive(bool active) {
    if (active == _isShowing) {
        return;
    }
    _isShowing = active;
    _bannerActive.SetValue(active);
    if (active) {
        Get<IAdsService>()->ShowBanner();
    } else {
        Get<IAdsService>()->HideBanner();
    }
}

}  // namespace game::Core::Services::Ads
