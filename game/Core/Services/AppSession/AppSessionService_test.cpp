#include "game/Core/Services/AppSession/AppSessionService.h"

#include <gtest/gtest.h>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::AppSession {
namespace {

class AppSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<AppSessionService> NewRun() {
        _bus = std::make_shared<engine::SignalBus>();
        _bus->DeclareSignal<Signals::AppQuitSignal>();
        _bus->DeclareSignal<Signals::AppStateChangeSignal>();
        auto service = engine::MakeWith<AppSessionService>(_bus, _prefs);
        service->Bootstrap();
        return service;
    }

    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>(
        engine::DateTime(2024, 5, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::ClockOverride _override{_clock};
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
};

TEST_F(AppSessionTest, SessionNumberGrowsByOnePerRunWhateverTheFocusDoes) {
    auto first = NewRun();
    EXPECT_EQ(first->GetSessionNumber(), 1);
    for (int i = 0; i < 3; ++i) {
        _bus->Fire(Signals::AppStateChangeSignal(false));
        _bus->Fire(Signals::AppStateChangeSignal(true));
    }
    EXPECT_EQ(first->GetSessionNumber(), 1);
    EXPECT_EQ(NewRun()->GetSessionNumber(), 2);
    EXPECT_EQ(_prefs->GetInt("APP_SESSION/NUMBER"), 2);
}

TEST_F(AppSessionTest, QuitTimeIsAnsweredFromTheFirstStoredValueOfTheRun) {
    auto service = NewRun();
    EXPECT_EQ(service->GetLastSessionQuitTime(), _clock->UtcNow());
    _clock->AdvanceSeconds(5);
    EXPECT_EQ(service->GetLastSessionQuitTime(), _clock->UtcNow());  // nothing stored yet

    const engine::DateTime left = _clock->UtcNow();
    _bus->Fire(Signals::AppStateChangeSignal(false));
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"), std::to_string(left.ToUnixMilliseconds()));
    _clock->AdvanceSeconds(60);
    EXPECT_EQ(service->GetLastSessionQuitTime(), left);

    _bus->Fire(Signals::AppStateChangeSignal(true));  // a gain stores nothing
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"), std::to_string(left.ToUnixMilliseconds()));
    _bus->Fire(Signals::AppQuitSignal{});
    EXPECT_EQ(_prefs->GetString("APP_SESSION/TIME_ON_QUIT"),
              std::to_string(_clock->UtcNow().ToUnixMilliseconds()));
    EXPECT_EQ(service->GetLastSessionQuitTime(), left);  // kept for the run

    const engine::DateTime quit = _clock->UtcNow();
    _clock->AdvanceSeconds(3600);
    EXPECT_EQ(NewRun()->GetLastSessionQuitTime(), quit);
}

}  // namespace
}  // namespace game::Core::Services::AppSession
