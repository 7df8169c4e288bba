#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Base of widgets that can be switched off: interactable only when its own flag and every canvas
// group above allow it.
class Selectable : public Component {
public:
    ENGINE_COMPONENT(Selectable)

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

}  // namespace engine::ui
