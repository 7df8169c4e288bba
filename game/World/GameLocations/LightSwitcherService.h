/*
 * Holds one on/off value that starts as true and is changed through Switch. Readers get a
 * read-only view of it, so observers cannot set the light themselves.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/World/GameLocations/ILightSwitcherService.h"

namespace game::GameLocations {

class LightSwitcherService final : public ILightSwitcherService {
    ENGINE_TYPE_NAME(LightSwitcherService)

public:
    const engine::IReadOnlyReactiveProperty<bool>& IsLight() const override { return _isLight.AsReadOnly(); }
    void Switch(bool value) override { _isLight.SetValue(value); }

private:
    engine::ReactiveProperty<bool> _isLight{true};
};

}  // namespace game::GameLocations
