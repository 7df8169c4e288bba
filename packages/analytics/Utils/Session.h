#pragma once

#include "engine/core/DateTime.h"

namespace game::Analytics::Utils {

// Counts the starts of the game and dates the user's cohort (the first start), in the analytics store.
//
// Initialize, once per process start: the session number is the stored "SESSION_NUMBER" + 1 and is set
// as the user property "session_number". The first session stores its instant under "COHORT_DATE",
// sends ("session", "first") with "cohort_day", "cohort_week", "cohort_month", "cohort_year" and
// "cohort_date" ("yyyy-MM-dd", local) and sets those seven members as user properties; a later session
// counts the local calendar days since the cohort date as the retention day. Then ("session",
// "started") is sent and the number stored. A later session without a readable cohort date starts the
// cohort again today (retention day 0), without ("session", "first"). A stored count at its type's limit
// stays there, a negative count starts again from 1, and a cohort date that is not an instant of the
// calendar reads as missing, each with a warning.
class Session {
public:
    static void Initialize();
    static int GetSessionNumber();
    static int GetRetentionDay();
    // The ISO 8601 week (1 to 53) of the date.
    static int GetIso8601WeekOfYear(engine::DateTime time);
    static void Reset();
};

}  // namespace game::Analytics::Utils
