#pragma once

namespace game::Analytics::Modules {

// Marks a module that tracks product views; it has no operation of its own.
class IProductViewTracker {
public:
    virtual ~IProductViewTracker() = default;
};

}  // namespace game::Analytics::Modules
