#pragma once

#include <optional>
#include <string>

#include "packages/analytics/EventParameters.h"

namespace game::Analytics::Modules {

// A module that takes events; the parameters already hold "session_number" and "retention_day".
class IEventsTracker {
public:
    virtual ~IEventsTracker() = default;
    virtual void TrackEvent(const std::string& category, const std::string& action,
                            const EventParameters& parameters,
                            const std::optional<EventParameters>& options) = 0;
};

}  // namespace game::Analytics::Modules
