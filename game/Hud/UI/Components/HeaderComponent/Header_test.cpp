/*
 * Runs the header against a real stack navigator and shop service, with one object tree built from
 * JSON. The fixture binds the shop, installs the navigator and then instantiates the header from
 * the same container, so those bindings exist when the header is built. The tests push and pop
 * screens or press buttons, then compare which setup record is active and which parts are shown.
 * Screen changes are checked at once, while custom setups need a further frame.
 */
#include "game/Hud/UI/Components/HeaderComponent/Header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::UI::Components::HeaderComponent {
namespace {

using Navigation::Stack::StackNavigator;
using OffersSystem::FeatureType;
using Root::Screens::ShopScreen;

// Chooses the header's setup while it is current; counts the times it is asked.
class ProviderScreen final : public Navigation::Stack::StackScreen, public IHeaderSetupProvider {
    ENGINE_COMPONENT(ProviderScreen)
public:
    std::shared_ptr<HeaderComponent::HeaderSetup> HeaderSetup() override {
        ++asked;
        // The copy has equal flags but another address, so a pointer comparison tells a fresh
        // record from the stored one.
        return freshEachTime ? std::make_shared<HeaderComponent::HeaderSetup>(*setup) : setup;
    }
    // The arguments run header, soft, hard, close, so this setup hides only the soft counter.
    std::shared_ptr<HeaderComponent::HeaderSetup> setup =
        std::make_shared<HeaderComponent::HeaderSetup>(true, false, true, true, nullptr);
    bool freshEachTime = false;
    int asked = 0;
};

class PlainScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(PlainScreen)
};

// Both currency panels are siblings of Bar, not its children, so the bar can be hidden while the
// counters stay visible, as the default setup expects.
constexpr const char* HEADER_JSON = R"({
  "name": "Header",
  "components": [
    {"type": "Header", "fields": {
      "_container": "Bar",
      "_closeButton": {"ref": "Bar/CloseButton", "component": "Button"},
      "_softCurrencyPanel": {"ref": "SoftCurrency", "component": "CurrencyPanel"},
      "_hardCurrencyPanel": {"ref": "HardCurrency", "component": "CurrencyPanel"}}},
    {"type": "HeaderInstaller", "fields": {"_header": {"ref": "", "component": "Header"}}},
    {"type": "CurrencyPanelControllerInstaller", "fields": {"_currencyPanel": {"ref": "SoftCurrency", "component": "CurrencyPanel"}}},
    {"type": "CurrencyPanelControllerInstaller", "fields": {"_currencyPanel": {"ref": "HardCurrency", "component": "CurrencyPanel"}}}
  ],
  "children": [
    {"name": "Bar", "children": [{"name": "CloseButton", "components": [{"type": "Button"}]}]},
    {"name": "SoftCurrency", "components": [{"type": "Button"},
      {"type": "CurrencyPanel", "fields": {"_featureType": "SoftCurrency", "_button": {"ref": "SoftCurrency", "component": "Button"}}}]},
    {"name": "HardCurrency", "components": [{"type": "Button"},
      {"type": "CurrencyPanel", "fields": {"_featureType": "HardCurrency", "_button": {"ref": "HardCurrency", "component": "Button"}}}]}
  ]
})";

class HeaderTest : public ::testing::Test {
protected:
    HeaderTest() {
        engine::ComponentRegistry::Register<ProviderScreen>();
        engine::ComponentRegistry::Register<PlainScreen>();
        _headerTemplate = Testing::TemplateFromJson("PF_Header", HEADER_JSON);
        _shop = std::make_shared<OffersSystem::ShopService>();
        // One shop object is bound under its concrete type and its interface, so the tab the tests
        // read comes from the same object that users of the interface receive.
        _project.BindInstance(_shop);
        _project.Bind<OffersSystem::IShopService>().FromInstance(_shop);

        engine::GameObject& navigatorRoot = engine::GameObject::Create("GameScreens");
        auto& installer = navigatorRoot.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        // The navigator can push the three screen types used here because each has a template in
        // its settings.
        for (engine::GameObject* screen :
             {&Dormant<ProviderScreen>(), &Dormant<PlainScreen>(), &Dormant<ShopScreen>()}) {
            installer.Settings().ScreensTemplates.emplace_back(screen);
        }
        _project.Install(installer);
        _navigator =
            _project.Resolve<StackNavigator>(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);

        _headerObject = &Testing::InstantiateInto(*_headerTemplate, _project);
        _header = _headerObject->GetComponent<Header>();
        Frame();  // starts the header: first selection
    }

    // Builds a dormant object named after the screen type and carrying that one component, for use
    // as a navigator template.
    template <class T>
    static engine::GameObject& Dormant() {
        engine::GameObject& root = engine::GameObject::CreateDormant(std::string(engine::TypeName<T>()));
        root.AddComponent<T>();
        return root;
    }

    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    // Bar, close button, soft counter, hard counter.
    std::vector<bool> Shown() const {
        // This order differs from the HeaderSetup constructor: the close button is second here but
        // fourth there. Arguments (true, false, true, true) therefore read as {true, true, false,
        // true}.
        return {_headerObject->GetTransform().Find("Bar")->GetGameObject().ActiveSelf(),
                _header->CloseButton()->GetGameObject().ActiveSelf(),
                _header->SoftCurrencyPanel()->GetGameObject().ActiveSelf(),
                _header->HardCurrencyPanel()->GetGameObject().ActiveSelf()};
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Runtime _runtime;
    engine::DiContainer _project;
    std::shared_ptr<engine::Template> _headerTemplate;
    std::shared_ptr<OffersSystem::ShopService> _shop;
    std::shared_ptr<StackNavigator> _navigator;
    engine::GameObject* _headerObject = nullptr;
    Header* _header = nullptr;
};

// Walks one header through all three sources of a setup, each step building on the stack and
// custom setups left by the previous one.
TEST_F(HeaderTest, TheCustomStackWinsOverTheCurrentScreenWhichWinsOverTheDefault) {
    using ::testing::ElementsAre;
    ASSERT_NE(_header, nullptr);
    EXPECT_EQ(_header->ActiveSetup(), _header->DefaultSetup());
    EXPECT_THAT(Shown(), ElementsAre(false, false, true, true));

    // The current screen's setup, at once on the screen change.
    ProviderScreen& provider = _navigator->Push<ProviderScreen>();
    EXPECT_EQ(_header->ActiveSetup(), provider.setup);
    EXPECT_THAT(Shown(), ElementsAre(true, true, false, true));
    // PlainScreen is no provider, so the selection falls through to the default; the pop makes the
    // provider current again.
    _navigator->Push<PlainScreen>();
    EXPECT_EQ(_header->ActiveSetup(), _header->DefaultSetup());
    _navigator->Pop();
    EXPECT_EQ(_header->ActiveSetup(), provider.setup);

    // A custom setup takes effect at the next late poll; the same record twice and removed once stays.
    auto custom = std::make_shared<HeaderSetup>(true, true, false, false, nullptr);
    _header->AddVisualSetup(custom);
    _header->AddVisualSetup(custom);
    // Still the provider's setup, because adding a custom one does not select by itself; the
    // following frame does.
    EXPECT_EQ(_header->ActiveSetup(), provider.setup);
    Frame();
    EXPECT_EQ(_header->ActiveSetup(), custom);
    EXPECT_THAT(Shown(), ElementsAre(true, false, true, false));
    // Two entries minus one leaves one. The copy on the next line matches no entry by identity, so
    // removing it changes nothing and custom stays active.
    _header->RemoveVisualSetup(custom);
    _header->RemoveVisualSetup(std::make_shared<HeaderSetup>(*custom));  // equal content, another record
    Frame();
    EXPECT_EQ(_header->ActiveSetup(), custom);
    // While custom setups stand, screen changes keep them.
    _navigator->Push<PlainScreen>();
    EXPECT_EQ(_header->ActiveSetup(), custom);
    _navigator->Pop();
    // This takes out the second and last entry, so the next poll falls back to the current screen,
    // which is the provider again after the pop.
    _header->RemoveVisualSetup(custom);
    Frame();
    EXPECT_EQ(_header->ActiveSetup(), provider.setup);

    // A provider is asked again at every selection.
    provider.freshEachTime = true;
    // Pushing the plain screen must not ask the provider and popping back must ask it exactly
    // once, hence asked + 1.
    const int asked = provider.asked;
    _navigator->Push<PlainScreen>();
    _navigator->Pop();
    EXPECT_EQ(provider.asked, asked + 1);
    // The active record is now a copy: another pointer, but the same four visible states as
    // before.
    EXPECT_NE(_header->ActiveSetup(), provider.setup);
    EXPECT_THAT(Shown(), ElementsAre(true, true, false, true));
}

// The handler is assigned after the push, when the setup is already active. It still runs because
// the provider returned its own record and not a copy, so the header sees the later change.
TEST_F(HeaderTest, TheCloseButtonRunsTheActiveSetupsHandler) {
    int closed = 0;
    _header->CloseButton()->Press();  // the default has no handler
    ProviderScreen& provider = _navigator->Push<ProviderScreen>();
    provider.setup->closeButtonHandler = [&closed] { ++closed; };
    _header->CloseButton()->Press();
    EXPECT_EQ(closed, 1);
}

// Follows the shop's opening tab and the stack size together, since a press on a counter changes
// both or neither.
TEST_F(HeaderTest, ACounterOpensTheShopOnItsTabUnlessTheShopIsCurrent) {
    // An empty game stack counts as "not the shop".
    ASSERT_EQ(_navigator->Current(), nullptr);
    _header->HardCurrencyPanel()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(_shop->OpeningTab(), FeatureType::HardCurrency);
    ASSERT_NE(dynamic_cast<ShopScreen*>(_navigator->Current()), nullptr);

    // With the shop current: no tab change and no second shop.
    _header->SoftCurrencyPanel()->GetComponent<engine::ui::Button>()->Press();
    // The soft counter was pressed, yet the tab is still the hard one and the stack still holds
    // one screen.
    EXPECT_EQ(_shop->OpeningTab(), FeatureType::HardCurrency);
    EXPECT_EQ(_navigator->StackSize(), 1u);

    _navigator->Push<PlainScreen>();
    _header->SoftCurrencyPanel()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(_shop->OpeningTab(), FeatureType::SoftCurrency);
    // The stack is now shop, plain screen, shop: only the current screen is considered, so a shop
    // lower down does not prevent a new one.
    EXPECT_EQ(_navigator->StackSize(), 3u);
}

}  // namespace
}  // namespace game::UI::Components::HeaderComponent
