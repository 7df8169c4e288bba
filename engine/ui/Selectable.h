#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/SelectableTransition.h"
#include "engine/ui/SelectionState.h"

namespace engine::ui {

class Graphic;

// Base of widgets that can be switched off: interactable only when its own flag and every canvas
// group above allow it. Each Update it works out its state from the current event system's pointer
// and, with the ColorTint transition, fades the target graphic's tint (Graphic::TintColor) to the
// state's colour; the graphic's own colour is left alone.
class Selectable : public Component {
public:
    ENGINE_COMPONENT(Selectable)

    ENGINE_FIELDS(Selectable);

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool IsInteractable() const;

    // The graphic tinted; by default the first graphic on the object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    SelectableTransition Transition() const noexcept { return _transition; }
    void SetTransition(SelectableTransition transition);
    const ColorBlock& Colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors) noexcept { _colors = colors; }

    SelectionState CurrentSelectionState() const;

    void Update() override;
    void OnDisable() override;

private:
    Color TargetTint(SelectionState state) const;

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    bool _targetSet = false;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
};

}  // namespace engine::ui
