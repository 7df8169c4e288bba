#pragma once

#include "engine/json/EnumNames.h"

namespace game::FoodSystem {

// A kind of food; the member name is the carried item's name and part of the food object's asset key.
enum class FoodItemType {
    None = 0,
    Lollipop = 1,
    Apple = 2,
    Avocado = 3,
    Banana = 4,
    Burger = 5,
    Burrito = 6,
    Carrot = 7,
    Chicken = 8,
    Chili = 9,
    Chips = 10,
    Coffee = 11,
    Cola = 12,
    Cookie = 13,
    Corn = 14,
    Cucumber = 15,
    Energy = 16,
    FrenchFries = 17,
    Grape = 18,
    Hotdog = 19,
    Juice = 20,
    Milk = 21,
    Milkshake = 22,
    Mushroom = 23,
    Orange = 24,
    Pear = 25,
    Pepper = 26,
    Pepsi = 27,
    Pineapple = 28,
    Pizza = 29,
    Rice = 30,
    Roll = 31,
    Salad = 32,
    Sandwich = 33,
    Sausage = 34,
    Steak = 35,
    Strawberry = 36,
    Tomato = 37,
    Watermelon = 38,
    Wok = 39
};
ENGINE_ENUM_NAMES(FoodItemType, None, Lollipop, Apple, Avocado, Banana, Burger, Burrito, Carrot, Chicken,
                  Chili, Chips, Coffee, Cola, Cookie, Corn, Cucumber, Energy, FrenchFries, Grape, Hotdog,
                  Juice, Milk, Milkshake, Mushroom, Orange, Pear, Pepper, Pepsi, Pineapple, Pizza, Rice, Roll,
                  Salad, Sandwich, Sausage, Steak, Strawberry, Tomato, Watermelon, Wok);

// The section of the food screen that lists a kind.
enum class FoodHeaderType { DEFAULT = 0, EXCLUSIVE = 1 };
ENGINE_ENUM_NAMES(FoodHeaderType, DEFAULT, EXCLUSIVE);

}  // namespace game::FoodSystem
