/*
 * Declares the service that holds objects back until their restore time. Callers register an id
 * with one of the ProcessObject overloads and later ask TryRestoreObject, which answers true once
 * and forgets the id. All of it works on one saved map, available after Initialize.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::ObjectsRestore {

using RestoringSet = std::map<std::string, engine::DateTime>;

class ObjectsRestoreService final
    : public IObjectsRestoreService,
      public engine::IInitializable,
      public engine::Uses<Core::Services::Saving::ISavingService,
                          Core::Services::RemoteConfig::IRemoteConfigService, ObjectsUpdateConfig> {
public:
    // The saved map is found by this name; under a different one, earlier entries would not be
    // picked up.
    static inline const Core::Services::Saving::SaveKey<RestoringSet> OBJECTS_RESTORING_SET_KEY{
        "ObjectsRestoringSet"};

    void Initialize() override;

    bool ItemProcessing(const std::string& id) const override;
    void ProcessObject(const ObjectProcessingData& data) override;
    void ProcessObject(const std::string& id, float hours) override;
    void ProcessObject(const std::string& id) override;
    bool TryRestoreObject(const std::string& id) override;
    void TryRestoreObjects() override;
    void ForceRestoreObject(const std::string& id) override;
    void ForceUpdateObjectProcessing(const ObjectProcessingData& data) override;

    // Hours until an object of `data` comes back.
    float RestoreHours(const ObjectProcessingData& data) const;

private:
    // Gives a reference into the save package, so an edit through it changes the package's own
    // item, even from const methods.
    RestoringSet& Set() const;
    void Register(const std::string& id, engine::DateTime instant);
    static bool CanRestore(const RestoringSet& set, const std::string& id);

    // Null until Initialize fetches it.
    std::shared_ptr<Core::Services::Saving::ISaveContainer<RestoringSet>> _package;
    // Read once in Initialize, like the list below; later remote changes have no effect until it
    // runs again.
    ObjectsRestoreData _restoreData;
    std::vector<CustomObjectsUpdateData> _remoteCustom;
};

}  // namespace game::ObjectsRestore
