/*
 * Decides whether an activity may go ahead by checking the needs it depends on for an empty level.
 * Initialize stores the need objects once and each later check reads their current level, so it
 * has to run before TryUseActivity: with nothing stored, no activity is refused.
 */
#include "game/Care/Properties/PropertyActivityService.h"

namespace game::Properties {

void PropertyActivityService::Initialize() {
    for (PropertyType type :
         {PropertyType::Toilet, PropertyType::Washing, PropertyType::Energy, PropertyType::Satiety}) {
        _properties[type] = Get<IPropertiesService>()->GetPropertyByType(type);
    }
}

bool PropertyActivityService::Passes(std::initializer_list<PropertyType> needs) const {
    for (PropertyType type : needs) {
        const auto found = _properties.find(type);
        // A need that was not stored, or was stored as null, does not block the activity.
        if (found != _properties.end() && found->second && found->second->Level().Value() == 0.0f) {
            return false;
        }
    }
    return true;
}

bool PropertyActivityService::TryUseActivity(ActivityType activityType) {
    switch (activityType) {
        case ActivityType::Play:
            return Passes(
                {PropertyType::Toilet, PropertyType::Washing, PropertyType::Energy, PropertyType::Satiety});
        case ActivityType::Eat:
            return Passes({PropertyType::Toilet, PropertyType::Washing});
        case ActivityType::Sleep:
            return Passes({PropertyType::Toilet, PropertyType::Washing, PropertyType::Satiety});
        // Depends on no need, so it falls through to the final true.
        case ActivityType::None:
            break;
    }
    return true;
}

}  // namespace game::Properties
