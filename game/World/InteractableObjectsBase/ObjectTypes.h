#pragma once

#include "engine/json/EnumNames.h"

namespace game::InteractableObjectsBase {

// The kind of a world prop; written as text by its exact member name (Toothbrush and ToothBrush differ).
enum class ObjectType {
    Blank = 0,
    Crate = 1,
    ToiletPaper = 2,
    ToiletPlunger = 3,
    Key = 4,
    Sock = 5,
    Toothbrush = 6,
    Broom = 7,
    Mushrooms = 8,
    Urine = 9,
    Lollipop = 10,
    Web = 11,
    Bag = 12,
    Urinal = 13,
    Toilet = 14,
    Banana = 15,
    Bones = 16,
    ToothBrush = 17,
    Teeth = 18,
    ToiletPrize = 19,
    Cardboard = 20,
    Shovel = 21,
    Seed = 22,
    Pallet = 23,
    Green_bottle = 24,
    Blue_bottle = 25,
    Coal = 26,
    Rat = 27,
    Brick = 28,
    Petard = 29,
    Homeless = 30,
    Cart = 31,
    GoldenEgg = 32,
    Egg = 33,
    WetFloorSign = 34,
    Slingshot = 35,
    Carrot = 50,
    Pear = 51,
    Pepper = 52,
};
ENGINE_ENUM_NAMES(ObjectType, Blank, Crate, ToiletPaper, ToiletPlunger, Key, Sock, Toothbrush, Broom,
                  Mushrooms, Urine, Lollipop, Web, Bag, Urinal, Toilet, Banana, Bones, ToothBrush, Teeth,
                  ToiletPrize, Cardboard, Shovel, Seed, Pallet, Green_bottle, Blue_bottle, Coal, Rat, Brick,
                  Petard, Homeless, Cart, GoldenEgg, Egg, WetFloorSign, Slingshot, Carrot, Pear, Pepper);

// How fast a used-up object comes back.
enum class ObjectUpdateType { Rare = 0, Often = 1 };
ENGINE_ENUM_NAMES(ObjectUpdateType, Rare, Often);

// The physical state of a prop.
enum class StateType { Blank = 0, Wet = 1, Dirty = 2, Burning = 3, Burned = 4 };
ENGINE_ENUM_NAMES(StateType, Blank, Wet, Dirty, Burning, Burned);

// What an emitter gives to a prop.
enum class EffectType { Blank = 0, Fire = 1, Water = 2, Dirt = 3, Wind = 4 };
ENGINE_ENUM_NAMES(EffectType, Blank, Fire, Water, Dirt, Wind);

// The kind of a carriable item.
enum class InteractableObjectType { DefaultCollectable = 0, Statable = 1, Customizable = 2 };
ENGINE_ENUM_NAMES(InteractableObjectType, DefaultCollectable, Statable, Customizable);

// The kind of an effect emitter.
enum class InteractionObjectType { Blank = 0, Toilet = 1, Sink = 2, AirDryer = 3 };
ENGINE_ENUM_NAMES(InteractionObjectType, Blank, Toilet, Sink, AirDryer);

}  // namespace game::InteractableObjectsBase
