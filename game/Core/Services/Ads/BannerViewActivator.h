#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Services/Ads/IGameBanner.h"

namespace game::Core::Services::Ads {

// Sizes a placeholder in a layout after the game banner: shown, it goes first among its siblings with
// the banner's adaptive height plus APPLOVIN_RECOMMENDED_OFFSET; hidden, its height is 0.
class BannerViewActivator final : public engine::Uses<IGameBanner>, public engine::Component {
    ENGINE_COMPONENT(BannerViewActivator)

public:
    static constexpr float APPLOVIN_RECOMMENDED_OFFSET = 65.0f;

    void Construct();
    void OnDestroy() override;
    ENGINE_FIELDS(BannerViewActivator);

private:
    void Apply(bool active);

    engine::Ref<engine::ui::RectTransform> _bannerHolder;
    std::shared_ptr<IGameBanner> _gameBanner;
    std::shared_ptr<engine::IDisposable> _subscription;
};

}  // namespace game::Core::Services::Ads
