#pragma once

#include <string>

namespace game::Analytics::Modules {

// A module that takes the user id.
class IUserIdTracker {
public:
    virtual ~IUserIdTracker() = default;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace game::Analytics::Modules
