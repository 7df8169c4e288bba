/*
 * Checks the exchange arithmetic by itself, then the exchanger with a real stack navigator and a
 * fake remote configuration. The fixture binds the navigator, its dormant pop-up template and the
 * exchanger. Tests set the fake's rate before they make an exchanger, because the constructor
 * reads it once. Closing a pop-up takes it off the stack at once, but the object lives until the
 * next frame, and the tests rely on both steps.
 */
#include "game/Core/Currency/CurrencyExchanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Core::Currency {
namespace {

using UI::Root::PopUps::CurrencyExchangeScreen;
using UI::Root::PopUps::CurrencyExchangeScreenData;

// Answers "currencyExchangeRate" with a fixed remote value, or throws as before its start.
class FakeRemoteConfig final : public Services::RemoteConfig::IRemoteConfigService {
public:
    // Empty stands for a configuration that has not started: GetValue then throws and the
    // exchanger takes its default rate.
    std::optional<Services::RemoteConfig::ParameterVariant> rate;

    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // A wrong key throws as well, so an exchanger that asked for another name would end up
        // with the default rate and fail the test that expects 3.
        if (!rate || key != Services::RemoteConfig::RemoteKeys::CurrencyExchangeRate.Name()) {
            throw std::logic_error("You have to bootstrap RemoteConfig first");
        }
        return *rate;
    }
    bool HasValue(std::string_view) override { return rate.has_value(); }
};

TEST(CurrencyExchangerTest, TheExchangeRoundsBothAmountsUp) {
    struct Case {
        int missing;
        float rate;
        int hard;
        int soft;
    };
    // 10 at 3 is 3.33, so 4 hard, worth 12 soft. 1 at 0.3 is also 3.33, so 4 hard, but these are
    // worth 1.2 soft, rounded up to 2: both roundings show. Nothing missing costs nothing.
    for (const Case& c : std::vector<Case>{
             {7, 0.5f, 14, 7}, {7, 3.0f, 3, 9}, {10, 3.0f, 4, 12}, {1, 0.3f, 4, 2}, {0, 2.0f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.missing) + " at " + std::to_string(c.rate));
        const CurrencyExchangeScreenData data = CurrencyExchanger::Exchange(c.missing, c.rate);
        EXPECT_EQ(data.RequiredHardAmout, c.hard);
        EXPECT_EQ(data.ConvertedSoftAmount, c.soft);
    }
}

class CurrencyExchangerScreenTest : public ::testing::Test {
protected:
    CurrencyExchangerScreenTest() {
        engine::FieldCopier::Install();
        engine::GameObject& root = engine::GameObject::Create("GameScreens");
        _installer = &root.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        _installer->SetNavigatorId(NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        _template = &engine::GameObject::CreateDormant("PF_CurrencyExchangeScreen");
        _template->AddComponent<CurrencyExchangeScreen>();
        // The template joins the settings before the installer runs, so the navigator has a pop-up
        // to make when the exchanger pushes one.
        _installer->Settings().ScreensTemplates.emplace_back(_template);
        _project.Bind<Services::RemoteConfig::IRemoteConfigService>().FromInstance(_remote);
        _project.Install(*_installer);
        // The exchanger is made at the first Resolve, which lets a test set the remote rate after
        // the fixture is built.
        _project.Bind<CurrencyExchanger>().AsSingle();
    }

    void Frame() { _runtime.Frame(1.0f / 60.0f); }
    Navigation::Stack::StackNavigator& Navigator() {
        return *_project.Resolve<Navigation::Stack::StackNavigator>(
            NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }

    engine::LogCapture _log;
    engine::Runtime _runtime;
    engine::DiContainer _project;
    std::shared_ptr<FakeRemoteConfig> _remote = std::make_shared<FakeRemoteConfig>();
    Navigation::Stack::StackNavigatorInstaller* _installer = nullptr;
    engine::GameObject* _template = nullptr;
};

TEST_F(CurrencyExchangerScreenTest, OnePopUpAtATimeWithTheExchangeBoundIntoIt) {
    _remote->rate = Services::RemoteConfig::ParameterVariant("3");
    auto exchanger = _project.Resolve<CurrencyExchanger>();
    EXPECT_FLOAT_EQ(exchanger->ExchangeRate(), 3.0f);

    exchanger->ShowCurrencyExchanger(7);
    auto* popup = dynamic_cast<CurrencyExchangeScreen*>(Navigator().Current());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Data(), nullptr);
    EXPECT_EQ(popup->Data()->RequiredHardAmout, 3);
    EXPECT_EQ(popup->Data()->ConvertedSoftAmount, 9);

    // The first pop-up is still open, so this request is dropped and the stack keeps its one
    // screen.
    exchanger->ShowCurrencyExchanger(7);
    EXPECT_EQ(Navigator().StackSize(), 1u);

    // Closed and destroyed: the next request opens a new pop-up.
    popup->Close();
    // The stack is already empty, but the closed pop-up exists until the frame below, so this
    // request is dropped too and the size stays 0.
    exchanger->ShowCurrencyExchanger(20);
    EXPECT_EQ(Navigator().StackSize(), 0u);
    Frame();
    exchanger->ShowCurrencyExchanger(20);
    EXPECT_EQ(Navigator().StackSize(), 1u);
    // The rate is still 3: 20 / 3 is 6.67, rounded up to 7.
    EXPECT_EQ(dynamic_cast<CurrencyExchangeScreen*>(Navigator().Current())->Data()->RequiredHardAmout, 7);
}

TEST_F(CurrencyExchangerScreenTest, ARateThatCannotBeReadOrIsNotAboveZeroFallsBackToTheDefault) {
    struct Case {
        const char* name;
        std::optional<Services::RemoteConfig::ParameterVariant> remote;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"remote configuration not started", std::nullopt, false},
        {"a text that is not a number", Services::RemoteConfig::ParameterVariant("cheap"), true},
        {"zero", Services::RemoteConfig::ParameterVariant("0"), true},
        {"negative", Services::RemoteConfig::ParameterVariant("-2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, so a warning left by an earlier case would otherwise count for
        // the next.
        _log.Clear();
        _remote->rate = c.remote;
        // Each case needs a new exchanger, as the rate is read only in the constructor. No pop-up
        // is opened here, so the navigator can be null.
        CurrencyExchanger exchanger = engine::ConstructWith<CurrencyExchanger>(nullptr, _remote);
        EXPECT_FLOAT_EQ(exchanger.ExchangeRate(), CurrencyExchanger::DEFAULT_EXCHANGE_RATE);
        // A configuration that has not started throws, and that path reports to standard output,
        // not to the log. The other texts do give a number, "cheap" reading as 0, and its refusal
        // is what logs the warning.
        EXPECT_EQ(_log.Contains(engine::LogLevel::Warning, "the default rate 0.5 is used"), c.warns);
    }
}

TEST_F(CurrencyExchangerScreenTest, AnExchangePopUpTemplateMarkedPoolableIsMadeNonPoolable) {
    // A template read with "_isPoolable": true (the copier reads fields the same way).
    CurrencyExchangeScreen& source = *_template->GetComponent<CurrencyExchangeScreen>();
    struct SetPoolable : engine::FieldVisitor {
        void Visit(std::string_view name, const engine::FieldType&, void* value) override {
            // The value arrives untyped, so the name check is what makes the cast to bool valid.
            if (name == "_isPoolable") {
                *static_cast<bool*>(value) = true;
            }
        }
    } reader;
    // The visitor sets the flag, yet the screen reads as not poolable afterwards: it corrects the
    // flag itself and logs an error.
    source.Fields(reader);
    EXPECT_FALSE(source.IsPoolable());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "cannot be poolable"));

    _remote->rate = Services::RemoteConfig::ParameterVariant("0.5");
    auto exchanger = _project.Resolve<CurrencyExchanger>();
    exchanger->ShowCurrencyExchanger(7);
    // A Ref turns false when its object is destroyed, so it can be tested after the frame, unlike
    // a plain pointer. The exchanger depends on the same thing: a pop-up kept for reuse would
    // leave its reference set and block later requests.
    engine::Ref<CurrencyExchangeScreen> popup(dynamic_cast<CurrencyExchangeScreen*>(Navigator().Current()));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Data()->RequiredHardAmout, 14);
    popup->Close();
    Frame();
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace game::Core::Currency
