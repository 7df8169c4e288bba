#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITriggerListener.h"
#include "game/Data/IWeaponService.h"

namespace game::Locations::Street::Pipe {

// The gas volume in front of the open pipe: a burning object inside it, or a firecracker going off within
// BLAST_DISTANCE of it, raises Triggered.
class PipeTrigger final : public engine::Component,
                          public engine::Uses<Weapons::IWeaponService>,
                          public engine::ITriggerListener {
    ENGINE_COMPONENT(PipeTrigger)

public:
    static constexpr float BLAST_DISTANCE = 3.0f;

    engine::Event<>& Triggered() { return _triggered; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void CheckBurning(engine::Collider& other);
    void OnBlast(engine::Vector3 position);

    engine::Event<> _triggered;
    engine::EventHandle _blast;
    bool _listening = false;
};

}  // namespace game::Locations::Street::Pipe
