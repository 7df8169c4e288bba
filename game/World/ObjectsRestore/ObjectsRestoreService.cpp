/*
 * Keeps a saved map from object id to the UTC instant from which that object may come back.
 * Initialize fetches the map and the remote hours, then drops the entries already due. New entries
 * pass through Register, which accepts an id once, and the restore calls erase them, so an id's
 * presence in the map is what marks the object as still in processing.
 */
#include "game/World/ObjectsRestore/ObjectsRestoreService.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"

namespace game::ObjectsRestore {

namespace {

using Core::Services::RemoteConfig::RemoteKeys;

// Text that fails to decode costs a warning and gives an empty list, so RestoreHours moves on to
// the editor list.
std::vector<CustomObjectsUpdateData> DecodeCustomSet(
    Core::Services::RemoteConfig::IRemoteConfigService& remote) {
    const std::string text = remote.Get(RemoteKeys::CustomObjectsRestoreSet);
    try {
        return engine::JsonCodec::Decode<std::vector<CustomObjectsUpdateData>>(text);
    } catch (const std::exception& error) {
        engine::Log::Warning("ObjectsRestoreService: \"{0}\" does not decode ({1})",
                             std::string(RemoteKeys::CustomObjectsRestoreSet.Name()),
                             std::string(error.what()));
    }
    return {};
}

}  // namespace

void ObjectsRestoreService::Initialize() {
    // ItemProcessing, Register and the restore calls dereference this package, so Initialize has
    // to run before them, and this step before the sweep at its end.
    _package = Get<Core::Services::Saving::ISavingService>()->GetPackage<RestoringSet>(
        OBJECTS_RESTORING_SET_KEY, RestoringSet{});
    auto& remote = *Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _restoreData = remote.Get(RemoteKeys::ObjectsRestoring);
    _remoteCustom = DecodeCustomSet(remote);
    TryRestoreObjects();
}

RestoringSet& ObjectsRestoreService::Set() const {
    return _package->Item();
}

bool ObjectsRestoreService::ItemProcessing(const std::string& id) const {
    return !id.empty() && Set().contains(id);
}

void ObjectsRestoreService::Register(const std::string& id, engine::DateTime instant) {
    if (id.empty() || Set().contains(id)) {
        return;
    }
    Set().emplace(id, instant);
}

// The first entry of the object's type wins, remote list before editor list. With Crate at 3 and
// then 4 remotely and 7 in the editor, a Crate gets 3.
float ObjectsRestoreService::RestoreHours(const ObjectProcessingData& data) const {
    const std::vector<CustomObjectsUpdateData>* lists[] = {&_remoteCustom,
                                                           &Get<ObjectsUpdateConfig>()->ObjectsUpdateSet};
    for (const auto* list : lists) {
        for (const CustomObjectsUpdateData& entry : *list) {
            if (entry.objectType == data.objectType) {
                return entry.UpdateTime;
            }
        }
    }
    return data.UpdateType == ObjectUpdateType::Often ? _restoreData.OftenObjectUpdateTime
                                                      : _restoreData.RareObjectUpdateTime;
}

void ObjectsRestoreService::ProcessObject(const ObjectProcessingData& data) {
    if (data.Id.empty() || Set().contains(data.Id)) {
        return;
    }
    Register(data.Id, engine::DateTime::UtcNow().AddHours(RestoreHours(data)));
}

void ObjectsRestoreService::ProcessObject(const std::string& id, float hours) {
    Register(id, engine::DateTime::UtcNow().AddHours(hours));
}

void ObjectsRestoreService::ProcessObject(const std::string& id) {
    // The clock does not reach this instant, so the id stays until ForceRestoreObject or
    // ForceUpdateObjectProcessing erases it.
    Register(id, engine::DateTime::MaxValue());
}

bool ObjectsRestoreService::CanRestore(const RestoringSet& set, const std::string& id) {
    auto found = set.find(id);
    // An unknown id cannot be restored; a known one can from its exact instant on.
    return found != set.end() && engine::DateTime::UtcNow() >= found->second;
}

bool ObjectsRestoreService::TryRestoreObject(const std::string& id) {
    if (!CanRestore(Set(), id)) {
        return false;
    }
    Set().erase(id);
    return true;
}

void ObjectsRestoreService::TryRestoreObjects() {
    // Due ids are copied first, because erasing the entry the loop stands on would invalidate its
    // iterator.
    std::vector<std::string> due;
    for (const auto& [id, instant] : Set()) {
        if (CanRestore(Set(), id)) {
            due.push_back(id);
        }
    }
    for (const std::string& id : due) {
        Set().erase(id);
    }
}

void ObjectsRestoreService::ForceRestoreObject(const std::string& id) {
    Set().erase(id);
}

void ObjectsRestoreService::ForceUpdateObjectProcessing(const ObjectProcessingData& data) {
    // Without this erase, Register would keep the old instant and ignore the new one.
    ForceRestoreObject(data.Id);
    ProcessObject(data);
}

}  // namespace game::ObjectsRestore
