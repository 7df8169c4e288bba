#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app::scenario {

// A scenario file that cannot be read; the message starts with "FILE:LINE: ".
class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& message) : std::runtime_error(message) {}
};

// Where a statement was written, for messages: "Trampoline.scenario:12".
struct Origin {
    std::string File;
    int Line = 0;
    std::string Text() const { return File + ":" + std::to_string(Line); }
};

// A log line to look for: a part of the line ("text") or a regular expression (re"text").
struct TextMatch {
    std::string Text;
    bool IsRegex = false;
    std::regex Pattern;

    bool Matches(std::string_view line) const;
    // As written in the file.
    std::string Describe() const;
};

// A screen point: pixels (origin bottom left), or the screen point of a target at the frame it is used,
// moved by an offset in pixels.
struct Point {
    std::string Target;
    float X = 0.0f;
    float Y = 0.0f;

    bool IsTarget() const { return !Target.empty(); }
    std::string Describe() const;
};

enum class StepKind {
    Wait,       // Frames
    WaitUntil,  // Until, Target and/or Text, Frames (the deadline)
    At,         // Frames: the absolute frame to wait for
    Tap,        // From, Frames (down to up)
    Drag,       // From, To (or By), Frames (of moving), Pause
    Down,       // From
    Move,       // From, Frames
    Up,
    Screenshot,  // Name
    Capture,     // Name
    Probe,       // Rect, Colour and Tolerance, or Name (differs from; with Same, matches)
    Dump,        // Target (optional)
    Close,       // Target, Name, Frames: if Target comes within Frames, Target/Name is tapped once it
                 // takes taps, and Target goes
    Dismiss,     // Target: from here on tapped whenever it is clickable and the pointer is free
    Scroll,      // Target, Frames (the deadline), Rect[1] (the row dragged along)
    Loop,        // Body, again and again until Text is logged (checked before each of its steps), by Frames
};

enum class Condition { Log, Appears, Clickable, Gone, Screen, Text };

struct Step {
    StepKind Kind = StepKind::Wait;
    Origin Where;
    std::string Source;  // the statement as written
    Point From;
    Point To;
    bool ToIsOffset = false;
    int Frames = 0;
    int Pause = 0;
    Condition Until = Condition::Log;
    std::string Target;
    TextMatch Text;
    std::string Name;
    int Rect[4] = {0, 0, 0, 0};  // x, y, width, height in pixels, origin bottom left
    int Colour[3] = {0, 0, 0};
    int Tolerance = 0;
    bool Same = false;
    std::vector<Step> Body;
};

// A log line that must come (in the order written, by frame By at the latest; with Once, no other line of
// the session matches it), or never.
struct Expectation {
    TextMatch Text;
    std::optional<int> By;
    bool Once = false;
    Origin Where;
};

// One run of the game, from its start to a restart or the scenario's end.
struct Session {
    // The file that wrote it (a scenario started after another plays the other's sessions first).
    std::string File;
    bool SkipTutorial = false;
    std::vector<Step> Steps;
    std::vector<Expectation> Expected;
    std::vector<Expectation> Never;
};

struct PrefRow {
    // Time: a text row holding the Unix milliseconds of the run's start plus Value seconds (a saved due
    // time).
    enum class Type { Int, Float, Text, Time };
    Type Kind = Type::Int;
    std::string Key;
    std::string Value;
};

// A scenario: its start, its sessions and what each must show. The format is described in
// tools/scenarios/README.md.
struct Scenario {
    std::filesystem::path File;
    // Written into the data folder before the first session.
    std::vector<PrefRow> Prefs;
    std::vector<Session> Sessions;
    // `online`: every session plays against the services at --services-url (tools/scenarios/run starts a
    // local services server for it); otherwise the run is offline, as the shipped settings are.
    bool Online = false;

    // Throws ScenarioError naming the file, the line and the fault.
    static Scenario Load(const std::filesystem::path& file);
    // `file` names the text in messages and anchors relative paths (include, start after).
    static Scenario Parse(std::string_view text, const std::filesystem::path& file);
};

// The number of frames of "120" or "2s" (60 frames a second); nullopt when it is neither.
std::optional<int> ParseFrames(std::string_view text);

}  // namespace app::scenario
