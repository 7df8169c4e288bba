/*
 * Checks hex parsing, packing to 32 bits and colour arithmetic. Most colour comparisons use the
 * tolerant Color equality, while packed values are compared as exact integers.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Printers_test.h"

namespace engine {
namespace {

TEST(Color, FromHexAcceptsTheUsualFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // The rejected texts fail in two ways. An empty text, a lone '#', and 5 or 7 characters after
    // the optional '#' fail on length; "##FF0000" is one of these, as only one '#' is removed.
    // "GG0000" and "#12 456" have a valid length but contain a character that is not a hex digit.
    const Case cases[] = {
        {"#FF0000", Color::red},
        {"00ff00", Color::green},
        {"#0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"#F00", Color::red},
        {"#f008", Color(1, 0, 0, 0x88 / 255.0f)},
        {"#808080", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"GG0000", std::nullopt},
        {"#12 456", std::nullopt},
        {"##FF0000", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // This must stop the test on a mismatch, because the expected value is dereferenced below
        // whenever parsing succeeds.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected) << c.text;
        }
    }
}

TEST(Color, ThirtyTwoBitRoundTripAndClamping) {
    const Color c = Color::FromRgba32(0xFF8000C0u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 192 / 255.0f);
    EXPECT_EQ(c.ToRgba32(), 0xFF8000C0u);
    // 2 clamps to 0xFF, -1 to 0, and 0.5 rounds from 127.5 to 0x80.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToRgba32(), 0xFF0080FFu);
    EXPECT_EQ(Color::white.ToRgba32(), 0xFFFFFFFFu);
    EXPECT_EQ(Color::clear.ToRgba32(), 0u);
}

TEST(Color, LerpClampsAndArithmeticIsPerChannel) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, -1.0f), Color::clear);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color(0.5f, 0, 0), 2.0f), Color(1, 0, 0));
    EXPECT_EQ(Color::red * 0.5f, Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::white * Color(0.2f, 0.4f, 0.6f, 0.8f), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(Color::red.WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::gray, Color::grey);
}

}  // namespace
}  // namespace engine
