#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game::Cat::PropsInteraction {
class PickLocker;
}

namespace game::Locations::Market::SecurityCamera {

// The box under a security camera whose objects may not be picked up: locking gives every rigid body in
// it on a guarded layer ("Collectable", "Dragable", "Customizable") a locked PickLocker, and a press on one
// of them raises ItemPickHandler with its locker.
class SecurityCameraZone final : public engine::Component {
public:
    ENGINE_COMPONENT(SecurityCameraZone)
    ENGINE_FIELDS(SecurityCameraZone);

    static inline const std::vector<std::string> _targerLayers{"Collectable", "Dragable", "Customizable"};

    engine::Event<Cat::PropsInteraction::PickLocker*>& ItemPickHandler() { return _itemPickHandler; }
    void LockItems();
    // Unlocks the lockers locked here and stops listening to them; they stay listed.
    void UnlockItems();
    const engine::Vector3& Size() const noexcept { return _size; }
    std::size_t LockerCount() const noexcept { return _pickLockers.size(); }

    void OnDestroy() override;

private:
    struct Listed {
        engine::Ref<Cat::PropsInteraction::PickLocker> locker;
        engine::EventHandle handle;
        bool listening = false;
    };

    void HandleItemPick(Cat::PropsInteraction::PickLocker* locker) { _itemPickHandler.Raise(locker); }

    engine::Event<Cat::PropsInteraction::PickLocker*> _itemPickHandler;
    engine::Vector3 _size{1, 1, 1};
    std::vector<Listed> _pickLockers;
};

}  // namespace game::Locations::Market::SecurityCamera
