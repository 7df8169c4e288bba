/*
 * String tags compared by exact text and written into the save with the modifiers that carry them,
 * so changing a value here cuts the link to modifiers already saved.
 */
#pragma once

namespace game::Properties {

// The tags by which modifiers are found.
struct ModifiersTags {
    static constexpr const char* MoodBase = "MT/MOOD_BASE";
    static constexpr const char* SatietyBase = "MT/SATIETY_BASE";
    static constexpr const char* Toilet = "MT/Toilet_BASE";
    static constexpr const char* WashingBase = "MT/WASHING_BASE";
    static constexpr const char* EnergyBase = "MT/ENERGY_BASE";
    static constexpr const char* Sleeping = "MT/SLEEPING";
    static constexpr const char* DestroyOnRestart = "MT/DESTROY_ON_RESTART";
};

}  // namespace game::Properties
