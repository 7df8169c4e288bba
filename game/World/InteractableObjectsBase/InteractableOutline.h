/*
 * Couples a mesh outline with an observable visibility flag, so other code can react to showing
 * and hiding without polling the outline.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Sequence.h"

namespace engine {
class MeshOutline;
class Renderer;
}  // namespace engine

namespace game::InteractableObjectsBase {

// The pulsing yellow outline of an emitter (or a place) that would accept what the player holds.
class InteractableOutline final : public engine::Component {
public:
    ENGINE_COMPONENT(InteractableOutline)
    ENGINE_FIELDS(InteractableOutline);

    static constexpr const char* HEX_CHANGE_COLOR = "#FFF9B1";
    // The outline starts at the wide value and narrows to END_WIDTH, so the end is the smaller
    // number.
    static constexpr float START_WIDTH = 7.75f;
    static constexpr float END_WIDTH = 4.0f;
    static constexpr float CYCLE_DURATION = 0.35f;
    static const engine::Color BASE_COLOR;

    void ShowOutline();
    void HideOutline();
    // Subscribers get a read-only view; only ShowOutline and HideOutline change the value.
    const engine::IReadOnlyReactiveProperty<bool>& OntlineVisibility() const {
        return _visibility.AsReadOnly();
    }
    engine::MeshOutline* Outline() const;

    void Start() override;
    void OnDestroy() override;

private:
    // With an empty list Start sets up neither the outline nor the pulse.
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Ref<engine::MeshOutline> _outline;
    engine::ReactiveProperty<bool> _visibility{false};
    // Loops without end, so OnDestroy has to kill it.
    engine::Sequence _pulse;
};

}  // namespace game::InteractableObjectsBase
