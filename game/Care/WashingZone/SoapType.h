#pragma once

#include "engine/json/EnumNames.h"

namespace game::WashingZone {

// The kinds of soap; the number is what saves and price lists hold.
enum class SoapType {
    BLUE = 0,
    KING = 1,
    LEMON = 2,
    LIME = 3,
    ORANGE = 4,
    HEART = 5,
    PAPER = 6,
    RAINBOW = 7,
    SNOW = 8,
    TURTLE = 9,
    UFO = 10,
};
ENGINE_ENUM_NAMES(SoapType, BLUE, KING, LEMON, LIME, ORANGE, HEART, PAPER, RAINBOW, SNOW, TURTLE, UFO);

inline constexpr SoapType ALL_SOAP_TYPES[] = {
    SoapType::BLUE,  SoapType::KING,    SoapType::LEMON, SoapType::LIME,   SoapType::ORANGE, SoapType::HEART,
    SoapType::PAPER, SoapType::RAINBOW, SoapType::SNOW,  SoapType::TURTLE, SoapType::UFO,
};

}  // namespace game::WashingZone
