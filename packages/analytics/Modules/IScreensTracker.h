#pragma once

namespace game::Analytics::Modules {

// Marks a module that tracks screens; it has no operation of its own.
class IScreensTracker {
public:
    virtual ~IScreensTracker() = default;
};

}  // namespace game::Analytics::Modules
