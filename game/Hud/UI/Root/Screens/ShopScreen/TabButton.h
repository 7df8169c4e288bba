#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/FeatureType.h"

namespace game::UI::Root::Screens {

// A tab of the shop's strip: a click raises TabClicked with the tab's type; the selected state shows
// its back picture with a punch, the deselected one fades it out and hides it.
class TabButton final : public engine::Component {
    ENGINE_COMPONENT(TabButton)

public:
    static constexpr float PUNCH_SECONDS = 0.3f;
    static constexpr float FADE_OUT_SECONDS = 0.15f;

    engine::Event<OffersSystem::FeatureType> TabClicked;

    void SetBackStatus(bool selected);
    OffersSystem::FeatureType ConnectedFeatureType() const noexcept { return _connectedFeatureType; }
    engine::ui::Button* Button() const { return _button.Get(); }
    engine::ui::Image* Back() const { return _back.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(TabButton);

private:
    void HandleClick();

    OffersSystem::FeatureType _connectedFeatureType = OffersSystem::FeatureType::SoftCurrency;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _back;
    engine::Tween _fadeTween;
};

}  // namespace game::UI::Root::Screens
