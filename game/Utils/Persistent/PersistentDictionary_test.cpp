/*
 * Checks the persistent dictionaries against the raw preferences beneath them: a value lies at
 * prefix/key, and the keys lie as comma-joined text at prefix/__dic_keys__. Tests write through
 * one side and read through the other, so they pin the stored format as well as the returned
 * values. A change to that format would make data saved earlier read differently.
 */
#include "game/Utils/Persistent/PersistentDictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/Utils/Persistent/PersistentBoolDictionary.h"
#include "game/Utils/Persistent/PersistentDoubleDictionary.h"
#include "game/Utils/Persistent/PersistentFloatDictionary.h"
#include "game/Utils/Persistent/PersistentIntDictionary.h"
#include "game/Utils/Persistent/PersistentLongDictionary.h"
#include "game/Utils/Persistent/PersistentStringDictionary.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Utils::Persistent {
namespace {

class PersistentDictionaryTest : public ::testing::Test {
protected:
    // Declared before _prefs because members are initialised in order and _prefs needs its path;
    // destruction runs in reverse, so the preferences go before the directory.
    Testing::TempDir _dir;
    engine::Preferences _prefs{_dir.Path()};
};

TEST_F(PersistentDictionaryTest, EmptyStoreStartsWithOneEmptyKeyAndTheListBeginsWithAComma) {
    PersistentStringDictionary dictionary(_prefs, "P");
    auto all = dictionary.ToDictionary();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.begin()->first, "");
    EXPECT_EQ(all.begin()->second, "");

    // The empty key already stands first in the list, so adding "a" joins "" and "a" into ",a".
    dictionary.Set("a", "1");
    EXPECT_EQ(_prefs.GetString("P/__dic_keys__"), ",a");
    EXPECT_EQ(_prefs.GetString("P/a"), "1");
    dictionary.Set("b", "2");
    EXPECT_EQ(_prefs.GetString("P/__dic_keys__"), ",a,b");

    // An existing key writes its value only.
    _prefs.SetString("P/__dic_keys__", "sentinel");
    // "a" is no longer in the stored list, yet it still counts as known: the dictionary goes by
    // the keys it holds in memory. A rewrite of the list would replace the sentinel.
    dictionary.Set("a", "3");
    EXPECT_EQ(_prefs.GetString("P/__dic_keys__"), "sentinel");
    EXPECT_EQ(dictionary.Get("a", "x"), "3");
}

TEST_F(PersistentDictionaryTest, KeyListIsReadOnceAndKeepsItsOrderAcrossInstances) {
    {
        PersistentIntDictionary first(_prefs, "Counts");
        first.Set("z", 1);
        first.Set("m", 2);
        first.Set("a", 3);
    }
    PersistentIntDictionary second(_prefs, "Counts");
    const auto all = second.ToDictionary();
    std::string order;
    for (const auto& [key, value] : all) {
        order += "[" + key + "=" + std::to_string(value) + "]";
    }
    // Keys come back in the order they were added, not sorted. The empty key leads, and having no
    // stored value it shows the int default 0.
    EXPECT_EQ(order, "[=0][z=1][m=2][a=3]");
}

TEST_F(PersistentDictionaryTest, HasLooksAtTheStoreAndDeleteRemovesEntryAndKey) {
    PersistentBoolDictionary dictionary(_prefs, "Flags");
    // Written past the dictionary, so the key is in no list; only a look at the preferences can
    // find it.
    _prefs.SetInt("Flags/foreign", 1);
    EXPECT_TRUE(dictionary.Has("foreign"));
    EXPECT_TRUE(dictionary.Get("foreign", false));

    dictionary.Set("mine", true);
    dictionary.Delete("mine");
    EXPECT_FALSE(dictionary.Has("mine"));
    // With "mine" gone only the empty key is left, and that alone joins to an empty text.
    EXPECT_EQ(_prefs.GetString("Flags/__dic_keys__"), "");

    // An unlisted key deletes its preference and leaves the list alone.
    dictionary.Set("kept", false);
    dictionary.Delete("foreign");
    EXPECT_FALSE(dictionary.Has("foreign"));
    EXPECT_EQ(_prefs.GetString("Flags/__dic_keys__"), ",kept");
}

TEST_F(PersistentDictionaryTest, BoolsAreIntegersAndAnyNonzeroReadsTrue) {
    PersistentBoolDictionary dictionary(_prefs, "B");
    dictionary.Set("t", true);
    dictionary.Set("f", false);
    EXPECT_EQ(_prefs.GetInt("B/t"), 1);
    EXPECT_EQ(_prefs.GetInt("B/f"), 0);
    // Set writes 1 or 0, so another nonzero value has to be stored directly.
    _prefs.SetInt("B/five", 5);
    EXPECT_TRUE(dictionary.Get("five", false));
    EXPECT_TRUE(dictionary.Get("absent", true));
    EXPECT_FALSE(dictionary.Get("absent", false));
}

TEST_F(PersistentDictionaryTest, LongTexts) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        std::int64_t defaultValue;
        std::int64_t expected;
    };
    // Absent and empty texts give the default 7, while a text that does not parse gives 0. Spaces
    // around the number are accepted. The last but one row is one above the 64-bit maximum and
    // counts as unparsable instead of being clamped.
    const Case cases[] = {
        {nullptr, 7, 7},
        {"", 7, 7},
        {"abc", 7, 0},
        {"12x", 7, 0},
        {"1700000000123", 7, 1700000000123},
        {"-42", 7, -42},
        {" 42 ", 7, 42},
        {"9223372036854775807", 7, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", 7, 0},
        {"1.5", 7, 0},
    };
    PersistentLongDictionary dictionary(_prefs, "L");
    for (const Case& c : cases) {
        // Clears the previous row's text, which the row with nothing stored would otherwise read.
        _prefs.DeleteKey("L/k");
        if (c.stored) {
            _prefs.SetString("L/k", c.stored);
        }
        EXPECT_EQ(dictionary.Get("k", c.defaultValue), c.expected) << (c.stored ? c.stored : "(none)");
    }
    dictionary.Set("neg", -1234567890123);
    EXPECT_EQ(_prefs.GetString("L/neg"), "-1234567890123");
}

TEST_F(PersistentDictionaryTest, FloatAndDoubleTextsAreInvariantAndRoundTrip) {
    PersistentFloatDictionary floats(_prefs, "F");
    PersistentDoubleDictionary doubles(_prefs, "D");
    floats.Set("x", 0.1f);
    doubles.Set("y", -2.5e-7);
    // The shortest text for the 32-bit value; formatting it after widening to double would give a
    // longer one, 0.10000000149011612.
    EXPECT_EQ(_prefs.GetString("F/x"), "0.1");
    EXPECT_EQ(floats.Get("x", 9.0f), 0.1f);
    EXPECT_EQ(doubles.Get("y", 9.0), -2.5e-7);

    // A comma is read as the decimal separator too, so "1,5" gives 1.5 and not 0.
    _prefs.SetString("F/comma", "1,5");
    EXPECT_EQ(floats.Get("comma", 9.0f), 1.5f);
    _prefs.SetString("D/bad", "one");
    EXPECT_EQ(doubles.Get("bad", 9.0), 0.0);
    EXPECT_EQ(doubles.Get("absent", 9.0), 9.0);
}

}  // namespace
}  // namespace game::Utils::Persistent
