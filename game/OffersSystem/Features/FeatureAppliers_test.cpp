/*
 * Exercises the currency appliers against real saving and currency services, with a temporary
 * directory for storage and a fake clock for time. One test covers which texts parse as an amount;
 * the other moves the clock around the 24-hour window and follows the hard balance.
 */
#include "game/OffersSystem/Features/FeatureAppliers.h"

#include <gtest/gtest.h>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/di/SignalBus.h"
#include "game/Core/Currency/CurrencyService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem::Features {
namespace {

using Core::Currency::CurrencyType;

const engine::DateTime START(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class AppliersTest : public ::testing::Test {
protected:
    // The clock is set first so that the services start at a known time, and saving is
    // bootstrapped before the currency service that is built on it.
    AppliersTest() : _clockOverride(_clock) {
        _clock->SetUtcNow(START);
        _bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        engine::Task<void> start = _saving->Bootstrap();
        _currency->Initialize();
    }
    // One grant of a hard-currency-by-day feature with this text; the hard balance after it.
    int Daily(const std::string& value) {
        // Each call makes a new applier, so only the save package can carry the window from one
        // grant to the next.
        CurrencyByDayApplier applier(*_saving, _currency, CurrencyType::HARD);
        applier.SetValue(value);
        engine::Task<void> grant = applier.Apply(Offer{});
        EXPECT_TRUE(grant.IsCompletedSuccessfully());
        return _currency->GetCurrencyAmount(CurrencyType::HARD);
    }
    // Accepts negative hours too, which moves the clock back.
    void Hours(double hours) { _clock->Advance(engine::TimeSpan::FromHours(hours)); }

    // The order of these members matters: the override takes the clock, saving takes the bus and
    // the directory, and currency takes saving, so each must be built after what it uses.
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::LogCapture _log;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::SignalBus> _bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<Core::Services::Saving::SavingService> _saving =
        engine::MakeWith<Core::Services::Saving::SavingService>(
            _bus, std::make_shared<engine::Preferences>(_dir.Path()));
    std::shared_ptr<Core::Currency::CurrencyService> _currency =
        engine::MakeWith<Core::Currency::CurrencyService>(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(_saving));
};

// A minus sign is accepted. "5.5" fails on the text left after the 5, "lots" has no leading
// digits, and 99999999999 does not fit in an int.
TEST_F(AppliersTest, CurrencyFromItsText) {
    for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{{"500", true},
                                                                            {"-20", true},
                                                                            {"", false},
                                                                            {"5.5", false},
                                                                            {"lots", false},
                                                                            {"99999999999", false}}) {
        CurrencyFeatureApplier applier(_currency, CurrencyType::SOFT);
        if (ok) {
            EXPECT_NO_THROW(applier.SetValue(text)) << text;
        } else {
            EXPECT_THROW(applier.SetValue(text), std::invalid_argument) << text;
        }
    }
}

// The expected balances are running totals above the starting one: 20 at hour 0, 25 with the
// second Id, 45 at hour 24 and 65 after the clock has gone back and forth.
TEST_F(AppliersTest, TheDailyWindow) {
    const std::string daily = R"({"Id": "daily", "Amount": 20})";
    const int start = _currency->GetCurrencyAmount(CurrencyType::HARD);
    EXPECT_EQ(Daily(daily), start + 20) << "an Id never seen grants at once";
    Hours(23.99);
    EXPECT_EQ(Daily(daily), start + 20);
    EXPECT_EQ(Daily(R"({"Id": "daily", "Amount": 5})"), start + 20)
        << "another offer, the same Id: one window";
    // This grant comes at hour 23.99, while the window of "daily" is still closed, so windows are
    // independent.
    EXPECT_EQ(Daily(R"({"Id": "other", "Amount": 5})"), start + 25) << "a new Id at once";
    Hours(0.01);
    EXPECT_EQ(Daily(daily), start + 45) << "24 hours after the last grant";
    Hours(-30);  // the device clock set back
    EXPECT_EQ(Daily(daily), start + 45);
    // The clock went from hour 24 back to -6 and now stands at 47.99, which is 23.99 hours after
    // the last grant.
    Hours(53.99);
    EXPECT_EQ(Daily(daily), start + 45);
    // Now at hour 48.01, or 24.01 after the grant at hour 24, so the window is open again.
    Hours(0.02);
    EXPECT_EQ(Daily(daily), start + 65);

    EXPECT_EQ(Daily(R"({"Amount": 20})"), start + 65) << "no Id, no grant";
    EXPECT_TRUE(_log.Contains("has no Id"));
}

}  // namespace
}  // namespace game::OffersSystem::Features
