/*
 * Checks that a saved show count survives a restart, is repaired when negative and stops at the
 * largest int. Each case writes a value in one run, opens the same folder in a second run, reads
 * the count through GetShownCount and adds one show.
 */
#include "game/Monetisation/OffersSystem/ShownCount.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/LogCapture.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem {
namespace {

// The saved count through a save and a new run: a count never wraps and never stays negative.
TEST(ShownCountTest, ASavedCountIsCheckedAndAShowNeverOverflows) {
    // No saved value means that the first run is skipped and the default of 0 is used.
    struct Case {
        std::optional<int> saved;
        int afterShow;
        bool reported;
    };
    // INT_MAX - 1 may still take its last step, while INT_MAX stays. -1 is first reset to 0 and
    // then counts the show, hence 1.
    const Case cases[] = {
        {std::nullopt, 1, false},  {0, 1, false}, {41, 42, false},    {INT_MAX - 1, INT_MAX, false},
        {INT_MAX, INT_MAX, false}, {-1, 1, true}, {INT_MIN, 1, true},
    };
    const Core::Services::Saving::SaveKey<int> KEY{"monetization/test/shownCount"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
        engine::LogCapture log;
        Utils::Testing::TempDir dir;
        // Each call builds new preferences over the same folder, so the second run gets the value
        // from disk and not from memory.
        const auto run = [&dir] {
            auto bus = std::make_shared<engine::SignalBus>();
            bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
            auto saving = engine::MakeWith<Core::Services::Saving::SavingService>(
                bus, std::make_shared<engine::Preferences>(dir.Path()));
            saving->Bootstrap().Forget();
            return saving;
        };
        if (c.saved) {
            // Scoped to this block, so the writing service is released before the reading one is
            // made.
            auto saving = run();
            saving->GetPackage<int>(KEY, 0)->SetItem(*c.saved);
            saving->Save();
        }
        auto saving = run();
        auto count = GetShownCount(*saving, KEY);
        AddShow(*count);
        EXPECT_EQ(count->Item(), c.afterShow);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "holds the show count"), c.reported);
        EXPECT_EQ(log.Contains("its text is kept as \"savedKeys.broken/monetization/test/shownCount\""),
                  c.reported);
    }
}

}  // namespace
}  // namespace game::OffersSystem
