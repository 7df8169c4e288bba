/*
 * Registers UI component classes with the injector registry in a single call. It starts with the
 * navigation package, goes on to the engine's UI toolkit and ends with the game's own headers,
 * screens, widgets and layouts. Each entry names a concrete class, which is why the file includes
 * so many headers. It creates no components and keeps no state of its own.
 */
#include "game/UI/UiComponents.h"

#include "engine/di/InjectorRegistry.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/UI/Common/PText.h"
#include "game/UI/Components/BackgroundAnimation/BackgroundAnimation.h"
#include "game/UI/Components/Cart/CartControls.h"
#include "game/UI/Components/Cart/SleepingControls.h"
#include "game/UI/Components/DummyControl/DummyControl.h"
#include "game/UI/Components/HeaderComponent/Header.h"
#include "game/UI/Components/HeaderComponent/HeaderInstaller.h"
#include "game/UI/Components/HoldableButton/HoldableButton.h"
#include "game/UI/Components/PText/PText.h"
#include "game/UI/Components/Rotator/ButtonScaleAnimation.h"
#include "game/UI/Components/Rotator/ImageRotation.h"
#include "game/UI/Components/Switcher/Switcher.h"
#include "game/UI/Controllers/BootstrapScreenControllerInstaller.h"
#include "game/UI/Controllers/CurrencyPanelControllerInstaller.h"
#include "game/UI/CurrencyPanel/CurrencyPanel.h"
#include "game/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/UI/Root/PopUps/BackgroundPopUpScreen.h"
#include "game/UI/Root/PopUps/CurrencyExchangeScreen.h"
#include "game/UI/Root/Screens/BootstrapScreen/BootstrapScreen.h"
#include "game/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/UI/Root/Screens/Shop/CommonUI/UIElasticScroll.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupNotResizableVertical.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupVertical.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualGridGroup.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualExpandingGroup.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualHorizontalLayoutGroup.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualOffsetLayoutGroup.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualTextFitter.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualTextHorizontalFitter.h"
#include "game/UI/Root/Screens/Shop/UIMainFastScroller.h"
#include "game/UI/Root/Screens/Shop/UIMainScrollTabsChecker.h"
#include "game/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/UI/UIRaycaster/UiRaycasterInstaller.h"
#include "packages/navigation/NavigationComponents.h"

namespace game::UI {

// A class added here needs its header included above and an entry of its own below. The list is
// not complete for the game: FoodScreen, MainScreen and RewardsScreen have no entry and are
// registered by ENGINE_REGISTER_COMPONENT in their own sources.
void RegisterUiComponents() {
    // The package registers its own components, so navigation classes are not repeated in the list
    // below.
    Navigation::RegisterNavigationComponents();

    // The toolkit's classes by name, so that screen templates can carry them and copies keep them.
    engine::ui::RegisterUiComponents();

    engine::InjectorRegistry::RegisterComponent<Components::HeaderComponent::Header>();
    // The installer is a component in its own right, so registering Header does not cover it; the
    // two controller installers below have their own entries for the same reason.
    engine::InjectorRegistry::RegisterComponent<Components::HeaderComponent::HeaderInstaller>();
    // The panel's namespace is Common although its header lies in the CurrencyPanel folder.
    engine::InjectorRegistry::RegisterComponent<Common::CurrencyPanel>();
    engine::InjectorRegistry::RegisterComponent<Controllers::CurrencyPanelControllerInstaller>();
    engine::InjectorRegistry::RegisterComponent<Controllers::BootstrapScreenControllerInstaller>();
    engine::InjectorRegistry::RegisterComponent<Components::BackgroundAnimation>();
    engine::InjectorRegistry::RegisterComponent<Root::Modals::Components::DefaultModal>();
    // This class is both usable by itself and the base of CurrencyExchangeScreen. The entry for
    // the base does not stand in for the derived class, so both are listed.
    engine::InjectorRegistry::RegisterComponent<Root::PopUps::BackgroundPopUpScreen>();
    engine::InjectorRegistry::RegisterComponent<Root::PopUps::CurrencyExchangeScreen>();
    engine::InjectorRegistry::RegisterComponent<Root::Screens::BootstrapScreen>();
    // ShopScreen and CustomizationScreen get their navigator dependency from
    // ClosableStandInScreen. That base has no ENGINE_COMPONENT and no entry here, so a new screen
    // built on it must be registered under its own type.
    engine::InjectorRegistry::RegisterComponent<Root::Screens::ShopScreen>();
    // The source of CustomizationScreen has no ENGINE_REGISTER_COMPONENT line, unlike that of
    // ShopScreen, so removing this entry would leave it without a registration in either place.
    engine::InjectorRegistry::RegisterComponent<Root::Screens::CustomizationScreen>();
    engine::InjectorRegistry::RegisterComponent<UIRaycaster::GlobalUIRaycaster>();
    engine::InjectorRegistry::RegisterComponent<UIRaycaster::UiRaycasterInstaller>();
    // Small widgets and control panels.
    engine::InjectorRegistry::RegisterComponent<Components::HoldableButton>();
    engine::InjectorRegistry::RegisterComponent<Components::Switcher::Switcher>();
    // Components::PText and Common::PText are separate classes from separate headers that share a
    // short name. Both entries are needed, and the namespace must be kept to tell them apart.
    engine::InjectorRegistry::RegisterComponent<Components::PText>();
    engine::InjectorRegistry::RegisterComponent<Common::PText>();
    engine::InjectorRegistry::RegisterComponent<Components::Rotator::ButtonScaleAnimation>();
    engine::InjectorRegistry::RegisterComponent<Components::Rotator::ImageRotation>();
    engine::InjectorRegistry::RegisterComponent<Components::Cart::CartControls>();
    engine::InjectorRegistry::RegisterComponent<Components::Cart::SleepingControls>();
    // This class sits directly in the game namespace, not in game::UI like its neighbours, hence
    // the full qualification.
    engine::InjectorRegistry::RegisterComponent<game::DummyControl>();

    // The manual layout engine and its scroll tools.
    namespace Shop = Root::Screens::Shop;
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualLayoutElement>();
    // The source of ManualTextFitter has no ENGINE_REGISTER_COMPONENT line either, so this entry
    // matters in the same way as the one for CustomizationScreen.
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualTextFitter>();
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualTextHorizontalFitter>();
    // Vertical, horizontal, expanding and offset groups are registered one by one, since a
    // template argument names exactly one type.
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup>();
    engine::InjectorRegistry::RegisterComponent<
        Shop::ManualLayout::ManualGroup::ManualHorizontalLayoutGroup>();
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualGroup::ManualExpandingGroup>();
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualGroup::ManualOffsetLayoutGroup>();
    engine::InjectorRegistry::RegisterComponent<Shop::ManualLayout::ManualGrid::ManualGridGroup>();
    engine::InjectorRegistry::RegisterComponent<
        Shop::ManualLayout::ManualGrid::ManualFlexGridGroupVertical>();
    // The resizable and non-resizable vertical grids are distinct types, so a template using one
    // is not served by the entry of the other.
    engine::InjectorRegistry::RegisterComponent<
        Shop::ManualLayout::ManualGrid::ManualFlexGridGroupNotResizableVertical>();
    // The scroll tools lie outside ManualLayout, so the Shop alias is followed directly by the
    // class or by CommonUI.
    engine::InjectorRegistry::RegisterComponent<Shop::UIMainFastScroller>();
    engine::InjectorRegistry::RegisterComponent<Shop::UIMainScrollTabsChecker>();
    engine::InjectorRegistry::RegisterComponent<Shop::CommonUI::UIElasticScroll>();
}

}  // namespace game::UI
