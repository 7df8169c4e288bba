#pragma once

#include <string>

#include "engine/json/JsonValue.h"

namespace game::Analytics::Modules {

// A module that takes user properties.
class IUserPropsTracker {
public:
    virtual ~IUserPropsTracker() = default;
    virtual void SetUserProperty(const std::string& name, const engine::JsonValue& value) = 0;
};

}  // namespace game::Analytics::Modules
