/*
 * Compares one need's progress with a restriction's level and reports the result by returning a
 * completed task or throwing. NeedOf turns the restriction's type into a lookup in the property
 * set, and Execute applies the rule to what it finds. Execute is not a coroutine, so a failure
 * reaches the caller at the call and not when the task is awaited.
 */
#include "game/Commands/CheckPropertyLevel.h"

#include <stdexcept>

#include "game/Properties/EnergyProperty.h"
#include "game/Properties/HygieneProperty.h"
#include "game/Properties/MoodProperty.h"
#include "game/Properties/SatietyProperty.h"
#include "game/Properties/WashingProperty.h"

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
        // Listed instead of left to a default, so that a compiler's switch warning can point out a
        // type added later.
        case PropertyType::Toilet:
            break;
    }
    return nullptr;
}

}  // namespace

CheckPropertyLevel::CheckPropertyLevel(std::shared_ptr<Properties::IPropertiesProvider> propertiesProvider,
                                       std::shared_ptr<Properties::PropertyRestriction> restriction)
    : _propertiesProvider(std::move(propertiesProvider)), _restriction(std::move(restriction)) {}

engine::Task<> CheckPropertyLevel::Execute() {
    const std::shared_ptr<Properties::IProperty> property =
        _restriction ? NeedOf(_propertiesProvider->Properties(), _restriction->type) : nullptr;
    // Starts as false, so a null restriction or a need that was not found ends in the throw below.
    bool passes = false;
    if (property) {
        // Brings the level to the scale of Progress: level 30 gives 0.3. With Greater, progress
        // 0.25 passes and 0.4 fails; with Less it is the other way round.
        const float threshold = _restriction->level / 100.0f;
        switch (_restriction->ruleType) {
            case Properties::RestrictionRuleType::Greater:
                passes = threshold >= property->Progress();
                break;
            case Properties::RestrictionRuleType::Less:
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
