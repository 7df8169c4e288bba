/*
 * Compares a need's progress with a restriction and reports the result by completing or throwing.
 * NeedOf turns the property type into the need's object; Execute scales the level and applies the
 * rule. The check starts out as failed, so a missing restriction, a type without a need or an
 * unhandled rule all end in the exception.
 */
#include "game/Care/Commands/CheckPropertyLevel.h"

#include <stdexcept>

#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/HygieneProperty.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/SatietyProperty.h"
#include "game/Care/Properties/WashingProperty.h"

namespace game::Commands::Gameplay {

namespace {

std::shared_ptr<Properties::IProperty> NeedOf(const Properties::PropertiesSet& set,
                                              Properties::PropertyType type) {
    using Properties::PropertyType;
    switch (type) {
        case PropertyType::Mood:
            return set.Get<Properties::MoodProperty>();
        case PropertyType::Satiety:
            return set.Get<Properties::SatietyProperty>();
        case PropertyType::Hygiene:
            return set.Get<Properties::HygieneProperty>();
        case PropertyType::Energy:
            return set.Get<Properties::EnergyProperty>();
        case PropertyType::Washing:
            return set.Get<Properties::WashingProperty>();
        case PropertyType::Toilet:
            break;
    }
    // Reached for Toilet; the null makes Execute fail the check.
    return nullptr;
}

}  // namespace

engine::Task<> CheckPropertyLevel::Execute() {
    const std::shared_ptr<Properties::IProperty> property =
        Get<Properties::PropertyRestriction>() ? NeedOf(Get<Properties::IPropertiesProvider>()->Properties(),
                                                        Get<Properties::PropertyRestriction>()->type)
                                               : nullptr;
    bool passes = false;
    if (property) {
        // Levels are percentages while Progress is a fraction: 90 becomes 0.9.
        const float threshold = Get<Properties::PropertyRestriction>()->level / 100.0f;
        switch (Get<Properties::PropertyRestriction>()->ruleType) {
            case Properties::RestrictionRuleType::Greater:
                // With level 90, a progress of 0.95 fails, since 0.9 >= 0.95 is false, and 0.9
                // passes.
                passes = threshold >= property->Progress();
                break;
            case Properties::RestrictionRuleType::Less:
                // With level 20, 0.19 fails and 0.2 passes.
                passes = threshold <= property->Progress();
                break;
        }
    }
    if (!passes) {
        throw std::runtime_error("Property level not valid");
    }
    return engine::Task<>::Completed();
}

}  // namespace game::Commands::Gameplay
