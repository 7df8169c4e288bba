#pragma once

#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"
#include "game/World/Weapons/WeaponsCommon/WeaponAutomaticRotation.h"
#include "game/World/Weapons/WeaponsCommon/WeaponVisual.h"

namespace game::Weapons {

// A weapon aimed by dragging: a press starts the aiming loop, drags move its target, a release stops it.
class WeaponAutomatic : public WeaponVisual {
public:
    void HandleInput(const InputRelated::InputData& data) override;
    virtual void PointerDown(const engine::Vector3& position);
    virtual void Pointer(const engine::Vector3& position);
    virtual void PointerUp();
    void OnDestroy() override;

    WeaponAutomaticRotation& Rotation() { return _rotation; }
    ENGINE_FIELDS(WeaponAutomatic);

protected:
    WeaponAutomaticRotation _rotation;
    CustomCancellationToken _token;
};

}  // namespace game::Weapons
