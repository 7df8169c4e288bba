/*
 * Names the advert kinds that the shared advert code branches on.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Core::Services::Ads {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
ENGINE_ENUM_NAMES(AdFormat, Banner, Interstitial, Rewarded);

}  // namespace game::Core::Services::Ads
