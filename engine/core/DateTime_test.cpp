/*
 * Checks DateTime conversions against fixed values, at both ends of the range and with a
 * controlled zone offset, and ends with a few TimeSpan checks. The table-driven tests print the
 * text of the failing row. Only the zone test installs a fake clock; the others use UTC or
 * unspecified values, whose text does not depend on an offset.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"

namespace engine {
namespace {

TEST(DateTime, UnixMillisecondsTicksAndTextAgree) {
    struct Case {
        std::int64_t unixMs;
        std::int64_t ticks;
        const char* iso;
    };
    // The -1 row needs division that rounds down on the way back. The last two rows are the first
    // and last representable milliseconds; the last one's ticks stay 9'999 below MaxTicks, because
    // a millisecond is 10'000 ticks.
    const Case cases[] = {
        {0, 621'355'968'000'000'000, "1970-01-01T00:00:00Z"},
        {1'709'210'096'789, 621'355'968'000'000'000 + 1'709'210'096'789 * 10'000, "2024-02-29T12:34:56.789Z"},
        {-1, 621'355'967'999'990'000, "1969-12-31T23:59:59.999Z"},
        {-62'135'596'800'000, 0, "0001-01-01T00:00:00Z"},
        {253'402'300'799'999, 3'155'378'975'999'990'000, "9999-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromUnixMilliseconds(c.unixMs);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.iso;
        EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(t.ToIso8601(), c.iso);
        EXPECT_EQ(t.ToUnixMilliseconds(), c.unixMs) << c.iso;
        const auto parsed = DateTime::ParseIso8601(c.iso);
        ASSERT_TRUE(parsed) << c.iso;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.iso;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
    }
}

TEST(DateTime, InstantsBeyondTheRangeSaturateWithoutOverflow) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX).ToIso8601(), "9999-12-31T23:59:59.999Z");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime::MaxUnixMilliseconds + 1).ToUnixMilliseconds(),
              DateTime::MaxUnixMilliseconds);
    // Only this sum overflows 64 bits and takes the overflow branch of Add. The next two fit in 64
    // bits but are negative, so the constructor clamps them to 0.
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan(INT64_MAX)), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().Add(TimeSpan(INT64_MIN)), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan(INT64_MIN)), DateTime::MinValue());
}

TEST(DateTime, CalendarFields) {
    const DateTime t(2024, 2, 29, 12, 34, 56, 789, DateTimeKind::Utc);
    EXPECT_EQ(t.ToUnixMilliseconds(), 1'709'210'096'789);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 12);
    EXPECT_EQ(t.Minute(), 34);
    EXPECT_EQ(t.Second(), 56);
    EXPECT_EQ(t.Millisecond(), 789);
    EXPECT_EQ(t.DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
    EXPECT_EQ(t.Date().ToIso8601(), "2024-02-29T00:00:00Z");
    // 2023 is not a leap year, so the fields are refused and the ticks stay at 0.
    EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);  // invalid date
    EXPECT_EQ((t.AddDays(1) - t).TotalHours(), 24.0);
    // 56.789 s plus 1.5 s is 58.289 s, so the milliseconds must carry into the seconds.
    EXPECT_EQ(t.AddSeconds(1.5).ToIso8601(), "2024-02-29T12:34:58.289Z");
    EXPECT_EQ(DateTime(DateTime::MaxTicks + 5).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, LocalTicksDifferFromUtcByTheZoneOffset) {
    auto clock = std::make_shared<FakeClock>(DateTime(2024, 1, 1, 10, 0, 0, 0, DateTimeKind::Utc),
                                             TimeSpan::FromHours(2));
    // Clock::UtcNow and Clock::Now below read the fake clock, which makes the two-hour offset
    // independent of the machine's zone.
    ClockOverride scope(clock);
    const DateTime utc = Clock::UtcNow();
    const DateTime local = Clock::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Ticks() - utc.Ticks(), TimeSpan::TicksPerHour * 2);
    EXPECT_EQ(local.ToIso8601(), "2024-01-01T12:00:00+02:00");
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());  // same instant
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    // Building from bare ticks gives the Unspecified kind, which ToUniversalTime shifts just like
    // Local.
    EXPECT_EQ(DateTime(local.Ticks()).ToUniversalTime().Ticks(), utc.Ticks());  // unspecified = local

    // The offset is now -05:30, different from the one in the parsed text. 10:00+02:00 is 08:00Z,
    // which is written as 02:30-05:30, so the text's own offset must not survive.
    clock->SetLocalOffset(-TimeSpan::FromMinutes(330));
    const auto parsed = DateTime::ParseIso8601("2024-01-01T10:00:00+02:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->ToUniversalTime().ToIso8601(), "2024-01-01T08:00:00Z");
    EXPECT_EQ(parsed->ToIso8601(), "2024-01-01T02:30:00-05:30");
}

TEST(DateTime, ParsingForms) {
    struct Case {
        const char* text;
        const char* normalised;  // nullptr: rejected
    };
    // Accepted rows cover a missing time, missing seconds, a space separator, a decimal comma and
    // digits past the seventh being cut. Rejected rows fail for different reasons: 24:00 is out of
    // range, "Zjunk" leaves text over, ".Z" has no fraction digits, and "2024-1-01" has a
    // one-digit month.
    const Case cases[] = {
        {"2024-01-01", "2024-01-01T00:00:00"},
        {"2024-01-01T08:30", "2024-01-01T08:30:00"},
        {"2024-01-01 08:30:15", "2024-01-01T08:30:15"},
        {"2024-01-01T00:00:00.1234567Z", "2024-01-01T00:00:00.1234567Z"},
        {"2024-01-01T00:00:00.123456789Z", "2024-01-01T00:00:00.1234567Z"},
        {"2024-01-01T00:00:00,5Z", "2024-01-01T00:00:00.5Z"},
        {"2024-13-01", nullptr},
        {"2023-02-29", nullptr},
        {"2024-01-01T24:00", nullptr},
        {"2024-01-01T10:00:00Zjunk", nullptr},
        {"2024-01-01T10:00:00.Z", nullptr},
        {"2024-1-01", nullptr},
        {"", nullptr},
        {"yesterday", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::ParseIso8601(c.text);
        if (!c.normalised) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->ToIso8601(), c.normalised) << c.text;
        }
    }
}

TEST(TimeSpan, UnitsAndComponents) {
    // 90.5 minutes are 5430 seconds, or 1 h 30 min 30 s; Hours, Minutes and Seconds give the
    // parts, TotalSeconds the whole.
    const TimeSpan s = TimeSpan::FromMinutes(90.5);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 30);
    EXPECT_EQ(s.Seconds(), 30);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 5430.0);
    // 0.00004 ms is 0.4 of a tick, which comes out as 0.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    // A double far beyond the 64-bit range must saturate at the largest tick count.
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace engine
