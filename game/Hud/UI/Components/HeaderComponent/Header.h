#pragma once

#include <memory>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "engine/ui/Button.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/CurrencyPanel/CurrencyPanel.h"
#include "game/Hud/UI/DataBindingView.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Utils/NavigationEvents/NavigationEvent.h"

namespace game::UI::Components::HeaderComponent {

// The top bar the game screens share: its container, close button and two currency counters show as
// one setup says, chosen in this order: the top of the header's own stack of custom setups; else the
// setup of the current game screen when it provides one (IHeaderSetupProvider); else the default
// (bar and close button hidden, both counters shown). The choice is made at start, at every change of
// the game screen, and late in a frame in which the top of the custom stack became another record.
class Header final
    : public engine::Uses<engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
      public DataBindingView {
    ENGINE_COMPONENT(Header)

public:
    Header();

    // Pushes a custom setup (the same record may be pushed more than once); seen at the next poll.
    void AddVisualSetup(std::shared_ptr<HeaderSetup> setup);
    // Removes the first occurrence of the record; a record not in the stack is ignored.
    void RemoveVisualSetup(const std::shared_ptr<HeaderSetup>& setup);

    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }
    Common::CurrencyPanel* SoftCurrencyPanel() const { return _softCurrencyPanel.Get(); }
    Common::CurrencyPanel* HardCurrencyPanel() const { return _hardCurrencyPanel.Get(); }
    // The setup shown now.
    const std::shared_ptr<HeaderSetup>& ActiveSetup() const noexcept { return _activeSetup; }
    const std::shared_ptr<HeaderSetup>& DefaultSetup() const noexcept { return _defaultSetup; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Header);

    // Runs the active setup's close handler, if it has one.
    void HandleCloseButtonClick();
    void HandleActiveScreenChange(
        const Navigation::Utils::Events::NavigationEvent<Navigation::Stack::StackScreen>& event);

private:
    void SelectSetup();
    void ApplySetup(std::shared_ptr<HeaderSetup> setup);

    engine::Ref<engine::Transform> _container;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<Common::CurrencyPanel> _softCurrencyPanel;
    engine::Ref<Common::CurrencyPanel> _hardCurrencyPanel;
    std::shared_ptr<HeaderSetup> _defaultSetup;
    std::vector<std::shared_ptr<HeaderSetup>> _customSetupsStack;
    std::shared_ptr<HeaderSetup> _activeSetup;
    bool _listening = false;
};

}  // namespace game::UI::Components::HeaderComponent
