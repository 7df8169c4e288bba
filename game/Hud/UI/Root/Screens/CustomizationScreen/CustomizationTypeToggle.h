#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/json/Fields.h"
#include "engine/ui/Toggle.h"
#include "game/Data/CustomizationTypes.h"

namespace game::UI::Root::Screens {

// A slot toggle of the wardrobe: from its start on, every time its toggle is on (also when it already
// is at start) it reports its slot. Turning it off reports nothing.
class CustomizationTypeToggle final : public engine::Component {
    ENGINE_COMPONENT(CustomizationTypeToggle)

public:
    engine::Event<Customization::CustomizationType> CustomizationTypeToggleClicked;

    Customization::CustomizationType Type() const noexcept { return customizationType; }
    engine::ui::Toggle* GetToggle() const { return _toggle.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CustomizationTypeToggle);

private:
    engine::Ref<engine::ui::Toggle> _toggle;
    Customization::CustomizationType customizationType = Customization::CustomizationType::NONE;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::UI::Root::Screens
