#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Uses.h"
#include "game/Player/InputRelated/IClickable.h"

namespace game::InputRelated {
class IInputStateService;
}

namespace game::Cat::PropsInteraction {

// Turns the scene input's press, release and click on a prop into plain events. Clicks count only while
// input is INPUT, unless SetInputRelation(false) made the prop ignore the input state.
class ClickableObject final : public InputRelated::IClickable,
                              public engine::Uses<InputRelated::IInputStateService>,
                              public engine::Component {
    ENGINE_COMPONENT(ClickableObject)

public:
    engine::Event<>& OnClick() { return _onClick; }
    engine::Event<>& OnPointerDown() { return _onPointerDown; }
    engine::Event<>& OnPointerUp() { return _onPointerUp; }

    void PointerDown() override;
    void PointerUp() override;
    // Raises OnClick when ClickAvailable.
    void Click() override;
    bool ClickAvailable() const override;
    // Whether clicks follow the input state.
    void SetInputRelation(bool followsInputState) { _ignoreInputState = !followsInputState; }
    // Drops every OnClick handler; pointer-down and pointer-up handlers stay.
    void ClearAllSubscriptions();

private:
    bool _ignoreInputState = false;
    engine::Event<> _onClick;
    engine::Event<> _onPointerDown;
    engine::Event<> _onPointerUp;
};

}  // namespace game::Cat::PropsInteraction
