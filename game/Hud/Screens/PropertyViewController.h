#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Data/PropertyType.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyLevelView.h"

namespace game::Screens {

// Binds one need bar to its need: the need's icon and colour, the current level at once and every later
// change over a second. The bar follows its need whether or not its panel is active at start (the
// interaction screen switches its panel on after the screen is built).
class PropertyViewController final
    : public engine::Uses<Properties::IPropertiesService,
                          UI::Root::Components::PropertyPanel::PropertyLevelView, Properties::PropertyType>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(PropertyViewController)

public:
    static constexpr float ChangeDuration = 1.0f;

    void Initialize() override;
    void LateDispose() override;

private:
    void HandleLevelChanged(const float& level, const float& previous);

    engine::Ref<UI::Root::Components::PropertyPanel::PropertyLevelView> _view;
    Properties::PropertyType _propertyType = Properties::PropertyType::Mood;
    std::shared_ptr<Properties::IProperty> _property;
};

}  // namespace game::Screens
