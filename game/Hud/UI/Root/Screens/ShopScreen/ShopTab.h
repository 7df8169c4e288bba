#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/FeatureType.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/TabButton.h"

namespace game::UI::Root::Screens {

// A section of the shop with its tab: the section's rectangle (where its cells go, and what the strip
// scrolls to), its button and the colour the strip's background takes while it is selected.
class ShopTab final : public engine::Component {
    ENGINE_COMPONENT(ShopTab)

public:
    OffersSystem::FeatureType ConnectedFeatureType() const noexcept { return _connectedFeatureType; }
    engine::ui::RectTransform* Section() const { return _rectTransform.Get(); }
    TabButton* Button() const { return _tabButton.Get(); }
    const engine::Color& BackColor() const noexcept { return _backImage; }
    bool IsSelected() const noexcept { return _isSelected; }

    void Sellect();
    void Deselect();

    ENGINE_FIELDS(ShopTab);

private:
    OffersSystem::FeatureType _connectedFeatureType = OffersSystem::FeatureType::SoftCurrency;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<TabButton> _tabButton;
    engine::Color _backImage = engine::Color::white;
    bool _isSelected = false;
};

}  // namespace game::UI::Root::Screens
