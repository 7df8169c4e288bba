#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The food shop pushed by the food court: sections of food cells stacked under HeaderItemContent, shown
// once FoodScreenController has built them all. The view only raises CloseButtonClicked.
class FoodScreen final : public Navigation::Stack::StackScreen,
                         public ::game::UI::Components::HeaderComponent::IHeaderSetupProvider {
    ENGINE_COMPONENT(FoodScreen)

public:
    engine::Event<> CloseButtonClicked;

    // Where the sections are created.
    engine::Transform* HeaderItemContent() const;
    // Stacks the sections, then shows the panel holding them.
    void ContentRecalculate();
    bool IsContentShown() const;

    // No header bar, both counters, no close button.
    std::shared_ptr<::game::UI::Components::HeaderComponent::HeaderSetup> HeaderSetup() override;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(FoodScreen);

private:
    void HandleCloseClick();

    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup> _manualVerticalLayoutGroup;
    engine::Ref<engine::GameObject> _foodIconsPanel;
    engine::Ref<engine::ui::RectTransform> _headerItemContent;
    bool _closeSubscribed = false;
};

}  // namespace game::UI::Root::Screens
