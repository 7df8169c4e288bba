#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace vendors::simulation {

// The files a simulated SDK keeps in its data folder: one JSON state file, read at start and rewritten
// whole, and an optional log of calls, one JSON object per line. `owner` starts every log line
// ("Analytics simulation").
class SimulationFiles {
public:
    SimulationFiles(std::filesystem::path folder, std::string owner, std::string stateFile,
                    std::string eventsFile = {});

    const std::filesystem::path& Folder() const noexcept { return _folder; }
    std::filesystem::path StatePath() const { return _folder / _stateFile; }
    std::filesystem::path EventsPath() const { return _folder / _eventsFile; }

    // The state, or nothing when there is no state file yet; an unreadable one is logged as an error
    // ("cannot read <path> (<reason>); <fallback>") and reads as nothing.
    std::optional<engine::JsonValue> ReadState(std::string_view fallback) const;
    // Writes the state (indented), making the folder first, through a temporary file renamed over the
    // old one (ReplaceFile); a failed write is logged as an error and leaves the old file.
    void WriteState(const engine::JsonValue& state) const;
    // Appends {"time_ms": now, "call": call, ...fields} as one line to the events file (AppendLine); a
    // failed write is logged as an error and leaves no part of the line.
    void AppendCall(const std::string& call, engine::JsonValue fields) const;

private:
    std::filesystem::path _folder;
    std::string _owner;
    std::string _stateFile;
    std::string _eventsFile;
};

}  // namespace vendors::simulation
