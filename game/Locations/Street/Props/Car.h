#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Weapons::Collectables {
class Petard;
}

namespace game::Locations::Street::Props {

// A parked car whose trunk lid opens and shuts on taps. The first opening ever throws out the firecracker
// waiting under the petard parent (saved as "PetardCollected"); while the trunk is open and the shovel
// has never been picked up, a highlight marks it, and picking it up ends that for good (saved as
// "CarObjectCollected"). The lid itself is not saved: every start shows it closed. The firecracker rests
// kinematic in the trunk until it is thrown out and lands.
class Car final : public engine::Component,
                  public engine::Uses<Core::Services::Saving::ISavingService,
                                      Cat::PropsInteraction::IRigidbodyConnectorService> {
    ENGINE_COMPONENT(Car)

public:
    static inline const Core::Services::Saving::SaveKey<bool> OBJECT_COLLECTED{"CarObjectCollected"};
    static inline const Core::Services::Saving::SaveKey<bool> PETARD_COLLECTED{"PetardCollected"};
    static constexpr float TRUNK_OPEN_ANGLE = 45.0f;
    static constexpr float TRUNK_SECONDS = 1.0f;
    static constexpr float PETARD_JUMP_SECONDS = 0.5f;

    void Construct();
    // The tap on the trunk: the lid turns to the other end from where it stands.
    void InteractTrunk();
    // Stops the lid where it is.
    void Kill();

    bool Opened() const noexcept { return _opened; }
    bool PetardCollected() const { return _petardCollected && _petardCollected->Item(); }
    bool ObjectCollected() const { return _objectCollected && _objectCollected->Item(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Car);

private:
    void Open();
    void Close();
    void SpawnPetard();
    Weapons::Collectables::Petard* WaitingPetard() const;
    void Connect(engine::Rigidbody* body);
    void PlayHighlight();
    void StopHighlight();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Transform> _trunk;
    engine::Ref<engine::Transform> _petardJumpPoint;
    engine::Ref<engine::ParticleSystem> _hightLightParticle;
    engine::Ref<engine::Transform> _petardParent;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _objectCollected;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _petardCollected;
    engine::Tween _trunkRotationTween;
    bool _opened = false;
    engine::EventHandle _click;
    engine::EventHandle _connected;
    bool _listening = false;
};

}  // namespace game::Locations::Street::Props
