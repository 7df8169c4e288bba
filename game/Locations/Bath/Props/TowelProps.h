/*
 * Declares a component that links a clickable to an animator trigger, holding the trigger's hash
 * and the click subscription between Awake and OnDestroy.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// The towel: every tap sets its animator's "Interact" trigger.
class TowelProps final : public engine::Component {
public:
    ENGINE_COMPONENT(TowelProps)
    ENGINE_FIELDS(TowelProps);

    static constexpr const char* INTERACT_TRIGGER = "Interact";

    void Interact();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // May be left unset in the data; Awake then looks on the same object.
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Animator> _animator;
    // Filled in Awake, so Interact must not be called earlier.
    int _hashAnim = 0;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
