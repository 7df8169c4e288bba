#pragma once

namespace game::Analytics::Modules {

// Marks a module that tracks notifications; it has no operation of its own.
class INotificationsTracker {
public:
    virtual ~INotificationsTracker() = default;
};

}  // namespace game::Analytics::Modules
