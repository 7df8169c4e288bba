/*
 * Makes a layout placeholder follow the game banner's active flag, from Construct() until
 * OnDestroy() ends the subscription.
 */
#include "game/Core/Services/Ads/BannerViewActivator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Core::Services::Ads {

void BannerViewActivator::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_bannerHolder));
}

void BannerViewActivator::Construct() {
    _gameBanner = Get<IGameBanner>();
    // Comes after `_gameBanner` is set, because Apply() reads the height from it and may run as
    // soon as the subscription exists.
    _subscription =
        _gameBanner->BannerActive().AsObservable().Subscribe([this](bool active) { Apply(active); });
}

void BannerViewActivator::OnDestroy() {
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
}

void BannerViewActivator::Apply(bool active) {
    engine::ui::RectTransform* holder = _bannerHolder.Get();
    if (!holder) {
        return;
    }
    holder->GetGameObject().GetTransform().SetAsFirstSibling();
    holder->GetGameObject().SetActive(active);
    // A banner height of 50 gives 50 + 65 = 115. The width is kept, so only the vertical space
    // changes.
    const float height = active ? _gameBanner->GetAdaptiveBannerHeight() + APPLOVIN_RECOMMENDED_OFFSET : 0.0f;
    holder->SetSizeDelta(engine::Vector2(holder->SizeDelta().x, height));
}

}  // namespace game::Core::Services::Ads

ENGINE_REGISTER_COMPONENT(game::Core::Services::Ads::BannerViewActivator);
