/*
 * Holds packages in a map for the life of the object: nothing is stored, so Save has no work and
 * Bootstrap is complete at once.
 */
#pragma once

// Save packages kept in memory, for tests. Included by tests only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Core/Services/Saving/ISavingService.h"

namespace game::Core::Services::Saving::Testing {

class MemorySaving final : public ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    std::map<std::string, std::shared_ptr<void>> packages;

    void Save() override {}

protected:
    // The type is ignored and GetPackage casts unchecked, so a test keeps to one item type per
    // key.
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        auto& package = packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }
};

}  // namespace game::Core::Services::Saving::Testing
