/*
 * Checks how pointer scripts are read, both from text in memory and from disk. Good input is
 * judged by the resulting event list and per-frame lookup, bad input by the exact error text and
 * line number. Malformed lines run through one parameterized test that wraps each in valid lines,
 * so a new case needs just a text and a message. The disk tests share a fixture with a temporary
 * directory.
 */
#include "engine/input/PointerScript.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/PointerScriptError.h"
#include "engine/testing/TempDir.h"

namespace engine {
namespace {

// The input puts frames in the order 12, 3, 12, 1, so the result must be 1, 3, 12, 12 with "down"
// still before "up"; an unstable sort could swap those two. It also mixes key order, leading
// spaces, a CRLF ending, and a last line without a newline.
TEST(PointerScript, ParsesLinesInFrameOrderKeepingOrderWithinAFrame) {
    const auto script = PointerScript::Parse(
        "{\"frame\": 12, \"type\": \"down\", \"x\": 100, \"y\": 200}\n"
        "\n"
        "  {\"type\": \"move\", \"y\": 201.5, \"x\": 101, \"frame\": 3}\r\n"
        "{\"frame\": 12, \"type\": \"up\", \"x\": -4, \"y\": 0}\n"
        "{\"frame\": 1, \"type\": \"move\", \"x\": 1, \"y\": 2}");

    const auto& events = script.Events();
    // ASSERT ends the test here on a wrong count, so the indexing below never runs past the end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Frame, 1);
    EXPECT_EQ(events[1].Frame, 3);
    EXPECT_EQ(events[1].Type, PointerEventType::Move);
    EXPECT_FLOAT_EQ(events[1].X, 101.0f);
    EXPECT_FLOAT_EQ(events[1].Y, 201.5f);
    EXPECT_EQ(events[2].Type, PointerEventType::Down);
    EXPECT_EQ(events[3].Type, PointerEventType::Up);
    EXPECT_FLOAT_EQ(events[3].X, -4.0f);

    const auto frame12 = script.EventsAt(12);
    ASSERT_EQ(frame12.size(), 2u);
    EXPECT_EQ(frame12[0].Type, PointerEventType::Down);
    EXPECT_EQ(frame12[1].Type, PointerEventType::Up);
    // Frame 5 falls in the gap between 3 and 12, and 13 lies past the last event.
    EXPECT_TRUE(script.EventsAt(5).empty());
    EXPECT_TRUE(script.EventsAt(13).empty());
}

TEST(PointerScript, EmptyTextHasNoEvents) {
    EXPECT_TRUE(PointerScript::Parse("").Events().empty());
    EXPECT_TRUE(PointerScript::Parse("\n  \n\r\n").Events().empty());
}

// Text is a std::string because some cases contain a NUL byte, which would cut a C string short.
struct BadLine {
    std::string Text;
    const char* Message;
};

// GoogleTest finds this by argument-dependent lookup and shows the message for a case instead of
// its raw bytes.
void PrintTo(const BadLine& line, std::ostream* out) {
    *out << line.Message;
}

class PointerScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(PointerScriptBadLine, NamesTheLineAndTheProblem) {
    const std::string text = std::string("{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1}\n\n") +
                             GetParam().Text + "\n{\"frame\": 2, \"type\": \"up\", \"x\": 1, \"y\": 1}\n";
    try {
        PointerScript::Parse(text);
        FAIL() << "accepted: " << GetParam().Text;
    } catch (const PointerScriptError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(std::string(e.what()), std::string("line 3: ") + GetParam().Message);
    }
}

// Columns count from 1: the truncated first case has 35 characters, so its fault is at 36, just
// past the end. 4294967296 is 2^32, which would wrap to 0 in 32 bits. 1e300 fits a double but not
// a float, while 2e308 exceeds even a double and fails in the JSON parser. The explicit lengths 45
// and 49 keep the NUL that follows the 44-character object.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerScriptBadLine,
    ::testing::Values(
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1", "invalid JSON at column 36"},
        BadLine{"not json", "invalid JSON at column 2"}, BadLine{"[1, 2]", "expected a JSON object"},
        BadLine{"{\"type\": \"down\", \"x\": 1, \"y\": 1}", "missing \"frame\""},
        BadLine{"{\"frame\": 1, \"x\": 1, \"y\": 1}", "missing \"type\""},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"y\": 1}", "missing \"x\""},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1}", "missing \"y\""},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1, \"z\": 0}", "unknown key \"z\""},
        BadLine{"{\"frame\": -1, \"type\": \"down\", \"x\": 1, \"y\": 1}", "\"frame\" must be at least 1"},
        BadLine{"{\"frame\": 0, \"type\": \"down\", \"x\": 1, \"y\": 1}", "\"frame\" must be at least 1"},
        BadLine{"{\"frame\": 1.5, \"type\": \"down\", \"x\": 1, \"y\": 1}",
                "\"frame\" must be a whole number"},
        BadLine{"{\"frame\": \"1\", \"type\": \"down\", \"x\": 1, \"y\": 1}",
                "\"frame\" must be a whole number"},
        BadLine{"{\"frame\": 4294967296, \"type\": \"down\", \"x\": 1, \"y\": 1}", "\"frame\" is too large"},
        BadLine{"{\"frame\": 1, \"type\": \"click\", \"x\": 1, \"y\": 1}",
                "\"type\" must be \"down\", \"move\" or \"up\""},
        BadLine{"{\"frame\": 1, \"type\": \"DOWN\", \"x\": 1, \"y\": 1}",
                "\"type\" must be \"down\", \"move\" or \"up\""},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": true, \"y\": 1}", "\"x\" must be a number"},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": null}", "\"y\" must be a number"},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1e300, \"y\": 1}", "\"x\" is out of range"},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 2e308, \"y\": 1}",
                "invalid JSON: number overflow parsing '2e308'"},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": -1e999}",
                "invalid JSON: number overflow parsing '-1e999'"},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1, \"a\\nb\": 0}",
                "unknown key \"a\\nb\""},
        BadLine{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": \"\xff\"}", "invalid JSON at column 44"},
        BadLine{std::string("{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1}\0", 45),
                "a NUL byte at column 45"},
        BadLine{std::string("{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1}\0junk", 49),
                "a NUL byte at column 45"}));

TEST(PointerScript, DeeplyNestedLineIsAnError) {
    // A million nested arrays must end in an exception, not in a stack overflow.
    const std::string nested = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_THROW(PointerScript::Parse(nested), PointerScriptError);
}

class PointerScriptFile : public ::testing::Test {
protected:
    engine::testing::TempDir _tmp{"pointer_script"};
    // Initialized from _tmp, so it must stay declared after it.
    std::filesystem::path _dir = _tmp.Path();
};

TEST_F(PointerScriptFile, LoadsAFile) {
    const auto path = _dir / "input.jsonl";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "{\"frame\": 2, \"type\": \"down\", \"x\": 10, \"y\": 20}\n";
    const auto script = PointerScript::Load(path);
    ASSERT_EQ(script.Events().size(), 1u);
    EXPECT_EQ(script.Events()[0].Frame, 2);
}

TEST_F(PointerScriptFile, MissingFileOrDirectoryIsAnError) {
    EXPECT_THROW(PointerScript::Load(_dir / "absent.jsonl"), PointerScriptError);
    EXPECT_THROW(PointerScript::Load(_dir), PointerScriptError);
}

TEST_F(PointerScriptFile, AnEndlessInputStopsAtTheSizeLimit) {
    try {
        // This device never reaches an end of file, so the limit has to hold while reading. The
        // expected message also shows that size is reported ahead of the NUL bytes.
        PointerScript::Load("/dev/zero");
        FAIL() << "/dev/zero accepted";
    } catch (const PointerScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "is larger than 64 MB");
        EXPECT_EQ(e.Line(), 0);
    }
}

}  // namespace
}  // namespace engine
