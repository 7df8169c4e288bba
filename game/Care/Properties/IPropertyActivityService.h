#pragma once

#include "game/Care/Properties/ActivityType.h"

namespace game::Properties {

// Whether the cat's needs allow an activity.
class IPropertyActivityService {
public:
    virtual ~IPropertyActivityService() = default;
    virtual bool TryUseActivity(ActivityType activityType) = 0;
};

}  // namespace game::Properties
