/*
 * Runs SimulationFiles against real files in a temporary directory and checks what it reads back,
 * appends and logs. The data folder lies two levels down and the fixture does not create it, so
 * the first write in a test has to. Broken state is put on disk directly, past WriteState.
 */
#include "vendors/simulation/SimulationFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/LogCapture.h"
#include "engine/testing/TempDir.h"

namespace vendors::simulation {
namespace {

class SimulationFilesTest : public ::testing::Test {
protected:
    SimulationFilesTest()
        : _folder(_tmp.Path() / "data" / "nested"),
          _files(_folder, "Test simulation", "state.json", "events.jsonl") {}

    // Makes the folder itself, since ofstream creates no directories. The unnamed stream closes at
    // the end of its statement, so the text is in the file before a test reads it.
    void WriteRaw(const std::string& text) {
        std::filesystem::create_directories(_folder);
        std::ofstream(_files.StatePath(), std::ios::binary) << text;
    }

    // Declared first: `_folder` is built from its path, and `_files` from `_folder`.
    engine::testing::TempDir _tmp{"simulation-files-test"};
    std::filesystem::path _folder;
    SimulationFiles _files;
};

TEST_F(SimulationFilesTest, StateRoundTripsThroughAFolderMadeOnWrite) {
    engine::JsonValue state = engine::JsonValue::MakeObject();
    state["id"] = "abc";
    _files.WriteState(state);
    const auto read = _files.ReadState("starting over");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Find("id")->AsString(), "abc");
}

TEST_F(SimulationFilesTest, MissingStateIsNothingAndUnreadableStateIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(_files.ReadState("starting over").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Cut off after the colon, so the file opens but does not parse.
    WriteRaw("{\"id\": ");
    EXPECT_FALSE(_files.ReadState("starting over").has_value());
    // Checks the two ends of the message, leaving out the path and the parser's reason between
    // them.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Test simulation: cannot read"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "; starting over"));
}

TEST_F(SimulationFilesTest, CallsAreAppendedOneObjectPerLine) {
    for (const char* call : {"first", "second"}) {
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["n"] = 1;
        _files.AppendCall(call, std::move(fields));
    }
    std::ifstream in(_files.EventsPath());
    std::string line;
    std::vector<engine::JsonValue> lines;
    while (std::getline(in, line)) {
        lines.push_back(engine::JsonValue::Parse(line));
    }
    // Stops the test here on a wrong count, before lines[0] and lines[1] are indexed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("call")->AsString(), "first");
    EXPECT_EQ(lines[1].Find("call")->AsString(), "second");
    EXPECT_EQ(lines[1].Find("n")->AsInt(), 1);
    // Only the type is checked, as the clock's value differs on each run.
    EXPECT_TRUE(lines[1].Find("time_ms")->IsInt());
}

}  // namespace
}  // namespace vendors::simulation
