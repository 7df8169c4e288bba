#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// An effect emitter switched on and off by a tap on its switch: active, it gives its effect to props as
// any emitter does; inactive, it refuses them. The start state goes through the same handlers as a tap.
class ClickableInteractable : public InteractableObjectsBase::InteractableObject {
public:
    ENGINE_COMPONENT(ClickableInteractable)
    ENGINE_FIELDS(ClickableInteractable);

    engine::Event<>& OnActivate() { return _onActivate; }
    engine::Event<>& OnDeactivate() { return _onDeactivate; }
    void OnClick();

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnInteractionDeactivate() = 0;
    virtual void OnInteractionActivate() = 0;

private:
    void SetInteractableState();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    bool _activateOnStart = false;
    engine::Event<> _onActivate;
    engine::Event<> _onDeactivate;
    engine::EventHandle _click;
    engine::EventHandle _activateHandle;
    engine::EventHandle _deactivateHandle;
};

}  // namespace game::Locations::Bath::Props
