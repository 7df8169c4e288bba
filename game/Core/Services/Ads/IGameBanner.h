#pragma once

#include "engine/math/Rect.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Core::Services::Ads {

// The banner as a place in the layout.
class IGameBanner {
public:
    virtual ~IGameBanner() = default;
    virtual const engine::IReadOnlyReactiveProperty<bool>& BannerActive() const = 0;
    virtual engine::Rect GetLayoutRect() const = 0;
    virtual float GetAdaptiveBannerHeight() const = 0;
};

}  // namespace game::Core::Services::Ads
