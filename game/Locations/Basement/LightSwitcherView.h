#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/World/GameLocations/ILightSwitcherService.h"

namespace engine {
class Renderer;
}

namespace game::Locations::Basement {

// A lamp following the light flag: with `_switchActive` it shows its renderer's object while the light is
// on and hides it while it is off; otherwise it swaps the renderer's shared material between the lit and
// the dark one. Materials are not assets here: each is the shared material of a swatch renderer (an
// inactive object of the template). Without the light service (a scene that is not the game's) it stays
// as its template made it.
class LightSwitcherView final : public engine::Component,
                                public engine::Uses<engine::Optional<GameLocations::ILightSwitcherService>> {
public:
    ENGINE_COMPONENT(LightSwitcherView)
    ENGINE_FIELDS(LightSwitcherView);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SwitchView(bool isLight);

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Renderer> _lightMaterial;
    engine::Ref<engine::Renderer> _darkMaterial;
    bool _switchActive = false;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::Locations::Basement
