#pragma once

#include "engine/json/EnumNames.h"

namespace game::Core::Services::Ads {

// Which inset of a screen area the banner takes.
enum class BannerPosition { Top = 0, Bottom = 1 };
ENGINE_ENUM_NAMES(BannerPosition, Top, Bottom);

}  // namespace game::Core::Services::Ads
