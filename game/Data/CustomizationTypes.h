#pragma once

#include "engine/json/EnumNames.h"

namespace game::Customization {

// A customisation item; the value is what is saved, the name is its text (a world item's saved id).
enum class CustomizationItemType {
    None = 0,
    GasMask = 1,
    HippieHat = 2,
    HippieGlasses = 3,
    HippieShirt = 4,
    HippieBracer = 5,
    HippiePants = 6,
    AstroBoots = 7,
    AstroPants = 8,
    AstroGloves = 9,
    AstroHeadphones = 10,
    AstroSpacesuit = 11,
    PoliceBoots = 12,
    PoliceHat = 13,
    PolicePants = 14,
    PoliceShirt = 15,
    PirateEyePatch = 20,
    PirateHat = 21,
    PirateIronGlove = 22,
    PirateJacket = 23,
    PiratePants = 24,
    Panama = 1000,
    Beret = 1001,
    Cap = 1002,
    RedShirt = 1003,
    GreenShirt = 1004,
    OrangeShirt = 1005,
    YellowShirt = 1006,
};
ENGINE_ENUM_NAMES(CustomizationItemType, None, GasMask, HippieHat, HippieGlasses, HippieShirt, HippieBracer,
                  HippiePants, AstroBoots, AstroPants, AstroGloves, AstroHeadphones, AstroSpacesuit,
                  PoliceBoots, PoliceHat, PolicePants, PoliceShirt, PirateEyePatch, PirateHat,
                  PirateIronGlove, PirateJacket, PiratePants, Panama, Beret, Cap, RedShirt, GreenShirt,
                  OrangeShirt, YellowShirt);

// The body slot of an item.
enum class CustomizationType { NONE = 0, HEAD = 1, GLASS = 2, BODY = 3, HANDS = 4, LEGS = 5, SHOES = 6 };
ENGINE_ENUM_NAMES(CustomizationType, NONE, HEAD, GLASS, BODY, HANDS, LEGS, SHOES);

// How an item is obtained.
enum class CustomizationAccessType {
    NONE = 0,
    DEFAULT = 1,
    DEFAULT_LOCKED = 2,
    SOFT = 3,
    HARD = 4,
    SUBSCRIPTION = 5,
    PURCHASE = 6
};
ENGINE_ENUM_NAMES(CustomizationAccessType, NONE, DEFAULT, DEFAULT_LOCKED, SOFT, HARD, SUBSCRIPTION, PURCHASE);

// The section of the customisation screen that lists an item.
enum class CustomizationHeaderType { DEFAULT = 0, EXCLUSIVE = 1 };
ENGINE_ENUM_NAMES(CustomizationHeaderType, DEFAULT, EXCLUSIVE);

}  // namespace game::Customization
