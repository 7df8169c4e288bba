/*
 * Tests the currency service against a saving service that keeps its packages in memory. The
 * fixture initializes one service, records its events as text and captures the log, so a test can
 * check the balance, the event and the warning of a change together. Stored gives direct access to
 * the saved entries, which lets tests plant amounts that the service would refuse. A second
 * service built on the same saving object plays the part of the next start.
 */
#include "game/Core/Currency/CurrencyService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"

namespace game::Core::Currency {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Packages in memory, one per key.
class MemorySavingService final : public Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

    // Nothing needs writing: the packages are shared objects, so changes made in place are visible
    // at once.
    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType& /*packageType*/,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // The index operator adds a null entry for a new key, which is then filled by make. Later
        // calls with that key return the same object, and the tests of a second start depend on
        // this.
        std::shared_ptr<void>& package = _packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }

private:
    std::map<std::string, std::shared_ptr<void>> _packages;
};

class CurrencyServiceTest : public ::testing::Test {
protected:
    CurrencyServiceTest() {
        // Runs before the listener is added and raises no event itself, so _events starts empty in
        // each test.
        _service.Initialize();
        _service.CurrencyChanged().Add([this](CurrencyType type, int amount) {
            _events.push_back(ToString(type) + " " + std::to_string(amount));
        });
    }

    // Returns the list inside the package, not a copy. It relies on the constructor having run
    // Initialize, as the optional would otherwise have no value to dereference.
    std::vector<Currency>& Stored() {
        return *_saving
                    ->GetPackage<CurrencyService::SavedCurrencies>(CurrencyService::CURRENCY_SAVING_KEY,
                                                                   std::nullopt)
                    ->Item();
    }

    engine::LogCapture _log;
    std::shared_ptr<MemorySavingService> _saving = std::make_shared<MemorySavingService>();
    // Must be declared after _saving: members are initialized in declaration order, and this
    // initializer uses that pointer.
    CurrencyService _service = engine::ConstructWith<CurrencyService>(_saving);
    std::vector<std::string> _events;
};

TEST_F(CurrencyServiceTest, FirstRunGivesHardZeroAndSoftFiveHundredInTheSavePackage) {
    EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::HARD), 0);
    EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::SOFT), 500);
    ASSERT_EQ(Stored().size(), 2u);
    // Hard is entry 0 and soft entry 1, an order the other tests rely on when they index Stored.
    EXPECT_EQ(Stored()[0].Type, CurrencyType::HARD);
    EXPECT_EQ(Stored()[1].Type, CurrencyType::SOFT);

    // Stored balances stand on the next start; a type without an entry reads 0.
    Stored()[1].Amount = 42;
    // Shares _saving with the first service, so Initialize finds a value and must leave the 42
    // instead of putting back 500.
    CurrencyService again = engine::ConstructWith<CurrencyService>(_saving);
    again.Initialize();
    EXPECT_EQ(again.GetCurrencyAmount(CurrencyType::SOFT), 42);
    EXPECT_EQ(again.GetCurrencyAmount(CurrencyType::NONE), 0);
}

TEST_F(CurrencyServiceTest, TrySubtractCurrencyRefusesAShortfall) {
    _service.SetCurrency(CurrencyType::SOFT, 20);
    // Drops the event raised by the set-up call, so the check below sees what the refused
    // subtraction did.
    _events.clear();
    EXPECT_FALSE(_service.TrySubtractCurrency(CurrencyType::SOFT, 30));
    // The warning gives the shortfall, 30 - 20 = 10, not the price or the balance.
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "There is not enough currency : 10"));
    EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::SOFT), 20);
    EXPECT_THAT(_events, IsEmpty());

    _service.SetCurrency(CurrencyType::SOFT, 30);
    // Spending the exact balance is the edge case: the rest is 0, which is not a shortfall.
    EXPECT_TRUE(_service.TrySubtractCurrency(CurrencyType::SOFT, 30));
    EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::SOFT), 0);
    EXPECT_EQ(Stored()[1].Amount, 0);
    // The refused call added nothing, so the list holds just the set to 30 and the subtraction to
    // 0.
    EXPECT_THAT(_events, ElementsAre("SOFT 30", "SOFT 0"));

    // A negative subtraction would add: refused.
    EXPECT_FALSE(_service.TrySubtractCurrency(CurrencyType::SOFT, -5));
    EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::SOFT), 0);
}

TEST_F(CurrencyServiceTest, ChangesThatWouldGoNegativeOrWrapAreRefused) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // One row per change: balance is the expected result, and a null warning marks a change that
    // must go through.
    struct Case {
        const char* name;
        int start;
        // A pointer to member lets SetCurrency and AddCurrency run through the same loop, as their
        // signatures match.
        void (CurrencyService::*change)(CurrencyType, int);
        int value;
        int balance;
        const char* warning;
    };
    // The limits are tested from both sides: MAX - 5 plus 5 lands exactly on MAX and passes, plus
    // 6 is one too many and must leave MAX - 5. From -5, adding MAX gives MAX - 5, which fits.
    const std::vector<Case> cases = {
        {"set a negative value", 7, &CurrencyService::SetCurrency, -1, 7,
         "Can't set a negative currency value: -1"},
        {"set zero", 7, &CurrencyService::SetCurrency, 0, 0, nullptr},
        {"add", 7, &CurrencyService::AddCurrency, 5, 12, nullptr},
        {"add a negative value", 7, &CurrencyService::AddCurrency, -8, 7,
         "Can't add a negative currency value: -8"},
        {"add up to the largest balance", MAX - 5, &CurrencyService::AddCurrency, 5, MAX, nullptr},
        {"add past the largest balance", MAX - 5, &CurrencyService::AddCurrency, 6, MAX - 5,
         "it would overflow"},
        {"add the largest value to the largest balance", MAX, &CurrencyService::AddCurrency, MAX, MAX,
         "it would overflow"},
        // The check itself must not overflow (the sanitizer run catches it).
        {"add the largest value to a negative balance", -5, &CurrencyService::AddCurrency, MAX, MAX - 5,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written past the service, so no check refuses the start value and no event is raised for
        // it.
        Stored()[0].Amount = c.start;  // as a damaged save could hold it
        _events.clear();
        // Several rows expect the same warning text, so one left from an earlier row could satisfy
        // a later check.
        _log.Clear();
        (_service.*c.change)(CurrencyType::HARD, c.value);
        EXPECT_EQ(_service.GetCurrencyAmount(CurrencyType::HARD), c.balance);
        if (c.warning) {
            EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, c.warning));
            EXPECT_THAT(_events, IsEmpty());
        } else {
            // The event carries the new balance, not the value given.
            EXPECT_THAT(_events, ElementsAre("HARD " + std::to_string(c.balance)));
        }
    }
}

// A negative saved balance is reported and reads as 0; the other balance stays.
TEST_F(CurrencyServiceTest, ANegativeSavedBalanceIsReportedAndReadsAsZero) {
    constexpr int MAX = std::numeric_limits<int>::max();
    // Rows pair the planted amounts with what must be read and how many warnings are due, one for
    // each negative entry. The lowest int shows that a bad amount becomes 0 and is not negated,
    // and 0 with MAX shows that valid limits pass unreported.
    const struct {
        int hard;
        int soft;
        int hardRead;
        int softRead;
        int warnings;
    } cases[] = {
        {-5, 30, 0, 30, 1},
        {std::numeric_limits<int>::min(), MAX, 0, MAX, 1},
        {-1, -1, 0, 0, 2},
        {0, MAX, 0, MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hard) + "/" + std::to_string(c.soft));
        Stored()[0].Amount = c.hard;
        Stored()[1].Amount = c.soft;
        _log.Clear();
        // The repair happens in Initialize, so each row needs a service that starts after the
        // amounts are planted.
        CurrencyService again = engine::ConstructWith<CurrencyService>(_saving);
        again.Initialize();
        EXPECT_EQ(again.GetCurrencyAmount(CurrencyType::HARD), c.hardRead);
        EXPECT_EQ(again.GetCurrencyAmount(CurrencyType::SOFT), c.softRead);
        // An exact count also catches a warning about a balance that was fine.
        EXPECT_EQ(_log.Count(engine::LogLevel::Warning), static_cast<std::size_t>(c.warnings));
        if (c.hard < 0) {
            EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning,
                                      "\"SavingCurrency\" holds the HARD balance " + std::to_string(c.hard)));
        }
    }
}

TEST_F(CurrencyServiceTest, GetRequiredSoftValueGivesWhatIsMissing) {
    _service.SetCurrency(CurrencyType::SOFT, 100);
    // 120 - 100 leaves 20 missing, and this path returns without logging.
    EXPECT_EQ(_service.GetRequiredSoftValue(120), 20);
    _service.SetCurrency(CurrencyType::SOFT, 120);
    // With the balance equal to the price nothing is missing, so the result is 0 and the warning
    // checked next is logged.
    EXPECT_EQ(_service.GetRequiredSoftValue(120), 0);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "There is enough currency"));
}

}  // namespace
}  // namespace game::Core::Currency
