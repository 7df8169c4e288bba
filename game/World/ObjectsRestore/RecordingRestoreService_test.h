/*
 * Stands in for the restore service in tests: the ProcessObject overloads append the id to one
 * list in call order, while the other methods change nothing and answer false where they return a
 * value.
 */
#pragma once

#include <string>
#include <vector>

#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::ObjectsRestore::Testing {

// Notes the objects registered with it; nothing is ever processed.
class RecordingRestoreService final : public IObjectsRestoreService {
public:
    bool ItemProcessing(const std::string&) const override { return false; }
    void ProcessObject(const ObjectProcessingData& data) override { processed.push_back(data.Id); }
    void ProcessObject(const std::string& id, float) override { processed.push_back(id); }
    void ProcessObject(const std::string& id) override { processed.push_back(id); }
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    void ForceRestoreObject(const std::string&) override {}
    void ForceUpdateObjectProcessing(const ObjectProcessingData&) override {}

    // Repeated and empty ids are kept too, unlike in ObjectsRestoreService, so a test can count
    // calls.
    std::vector<std::string> processed;
};

}  // namespace game::ObjectsRestore::Testing
