#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine
namespace game::InteractableObjectsBase {
class StatableObject;
}

namespace game::Props {

// Hides and shows one prop's renderers and particles without disabling the prop.
class PropsViewContainer final : public engine::Component {
public:
    ENGINE_COMPONENT(PropsViewContainer)
    ENGINE_FIELDS(PropsViewContainer);

    void Hide();
    // Plays again only the particles Hide stopped, and the statable's current effect.
    void Show();

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    engine::Ref<InteractableObjectsBase::StatableObject> _statableObject;
    std::vector<engine::Ref<engine::ParticleSystem>> _stopped;
};

// Hides every prop container inside a box around it while an interaction plays there.
class PropsVisibilityChanger final : public engine::Component {
public:
    ENGINE_COMPONENT(PropsVisibilityChanger)
    ENGINE_FIELDS(PropsVisibilityChanger);

    void HideAllProps();
    // Shows the containers of the last HideAllProps and forgets them.
    void ShowAllProps();
    std::size_t FoundCount() const noexcept { return _found.size(); }

private:
    void Search();

    engine::Vector3 _boxSize{1, 1, 1};
    std::vector<engine::Ref<PropsViewContainer>> _found;
};

}  // namespace game::Props
