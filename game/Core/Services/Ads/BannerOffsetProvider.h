#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Services/Ads/BannerPosition.h"
#include "game/Core/Services/Ads/IAdsService.h"

namespace game::Core::Services::Ads {

// Insets its screen area by the banner's height while the banner shows: the top inset for `Top`, the
// bottom one for `Bottom` (only on a rect stretched both ways). The height is the SDK's adaptive banner
// height in density-independent pixels, times the screen's scaled density, over the canvas scale. Without
// an advert service (a scene without adverts) it leaves the area alone.
class BannerOffsetProvider final : public engine::Uses<engine::Optional<IAdsService>>,
                                   public engine::Component {
    ENGINE_COMPONENT(BannerOffsetProvider)

public:
    void Construct();
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BannerOffsetProvider);

    float LastOffset() const noexcept { return _lastOffset; }
    BannerPosition Position() const noexcept { return _position; }

private:
    void Apply(float offset);

    BannerPosition _position = BannerPosition::Bottom;
    std::shared_ptr<IAdsService> _adsService;
    engine::ui::RectTransform* _rect = nullptr;
    engine::ui::Canvas* _parentCanvas = nullptr;
    bool _bannerEnabled = false;
    float _lastOffset = 0;
    float _screenPhysicalScaleFactor = 1;
    std::shared_ptr<engine::IDisposable> _compositeDisposable;
};

}  // namespace game::Core::Services::Ads
