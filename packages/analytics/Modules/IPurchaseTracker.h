#pragma once

namespace game::Analytics::Modules {

// Marks a module that tracks purchases; it has no operation of its own.
class IPurchaseTracker {
public:
    virtual ~IPurchaseTracker() = default;
};

}  // namespace game::Analytics::Modules
