/*
 * Declares the entry point through which other code reads needs and changes modifiers, with the
 * per-frame step that applies them. The state lives elsewhere: levels and modifiers in the
 * injected provider, pictures and colours in the icon provider. Initialize has to run before Tick
 * has an effect.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/IPropertyIconProvider.h"

namespace game::Properties {

// Starts the needs store, drops the modifiers tagged "MT/DESTROY_ON_RESTART" (the previous run's) and
// then applies every modifier once per frame, removing those that died.
class PropertiesService final : public engine::Uses<IPropertiesProvider, IPropertyIconProvider>,
                                public IPropertiesService,
                                public engine::IInitializable,
                                public engine::ITickable {
    ENGINE_TYPE_NAME(PropertiesService)

public:
    void Initialize() override;
    void Tick() override;

    void ApplyPropertiesModifications(const std::vector<PropertyModificationData>& modifications,
                                      float impactMultiplier) override;
    std::shared_ptr<IProperty> GetPropertyByType(PropertyType type) override;
    std::shared_ptr<engine::Sprite> GetPropertySprite(PropertyType type) override;
    engine::Color GetPropertyColor(PropertyType type) override;
    using IPropertiesService::AddPropertyModifier;
    bool RemovePropertyModifier(const std::shared_ptr<IPropertyModifier>& modifier) override;
    std::vector<std::shared_ptr<IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>& tags) override;

protected:
    // This override would hide the base's other overloads of the same name; the using-declaration
    // above keeps them callable on this class.
    void AddPropertyModifier(std::shared_ptr<IPropertyModifier> modifier) override;
    // filling picks the time to the maximum, otherwise to zero; false means the need is not held
    // or the summed rate does not lead that way.
    bool TryGetPropertyTime(std::type_index propertyClass, bool filling, engine::DateTime& date) override;

private:
    // False until Initialize has finished, which keeps Tick from touching the provider early.
    bool _updateRunning = false;
    // Scratch list of Tick, empty between frames; as a member it can reuse its capacity.
    std::vector<std::shared_ptr<IPropertyModifier>> _dead;
};

}  // namespace game::Properties
