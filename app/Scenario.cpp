/*
 * Turns the text of a scenario into sessions of steps, expected log lines and forbidden ones, and
 * throws a ScenarioError at the first mistake. Tokenize splits a line, Words hands out its tokens
 * with type checks, and Parser turns the keyword into a step, an expectation or a change to the
 * list of sessions. Included files and scenarios started after another are parsed recursively into
 * the same Scenario, and a step lands in whichever session is last at that moment. Open repeats
 * sit on one stack for all these files, so CheckClosed has to run after the outermost file is
 * done.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/ScenarioTargets.h"

namespace app::scenario {

namespace {

namespace fs = std::filesystem;

// Turns durations written in seconds into frames: 2s is 120.
constexpr int FRAMES_PER_SECOND = 60;
// Length of a tap that has no 'for'.
constexpr int DEFAULT_TAP_FRAMES = 2;
// Where the shared first-session prelude lives, from the repository's root.
constexpr std::string_view PRELUDE = "tools/scenarios/prelude.steps";
// Played after the prelude of a first session that does not skip the tutorial; beside the prelude.
constexpr std::string_view TUTORIAL = "tutorial.steps";
// An include or a start after another scenario deeper than this is taken for a loop.
constexpr int MAX_NESTING = 16;
constexpr std::size_t MAX_FILE_SIZE = std::size_t{1} << 20;

// One word of a line. Regex implies Quoted. A quoted token may be empty; a bare one has at least
// one character.
struct Token {
    std::string Text;
    bool Quoted = false;
    bool Regex = false;
};

// Never returns, so functions that return a value can end with it, as ParseStep does for an
// unknown keyword.
[[noreturn]] void Fail(const Origin& where, const std::string& message) {
    throw ScenarioError(where.Text() + ": " + message);
}

// Splits a line into words, "quoted texts" (with \" and \\) and re"regular expressions"; # starts a
// comment outside quotes.
std::vector<Token> Tokenize(std::string_view line, const Origin& where) {
    // For example, the line tap "Shop \"A\"" # go gives two tokens: the bare tap and the quoted
    // Shop "A".
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, because ForEachStatement cuts at the newline
        // only; files with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only where a token could begin. In a#b the # stays part of the word, since a bare
        // word ends at a blank and nowhere else.
        if (c == '#') {
            break;
        }
        Token token;
        // substr clips to what is left of the line, so a line that ends in r or re is not read
        // past its end and becomes a bare word.
        if (c == '"' || line.substr(i, 3) == "re\"") {
            token.Quoted = true;
            token.Regex = c != '"';
            i += token.Regex ? 3 : 1;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                // Only an escaped quote or backslash loses its backslash. Any other is kept, so
                // re"\d+" reaches the regular expression as \d+.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.Text += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    token.Text += q;
                }
            }
            // Each line is split alone, so a quoted text can't run over to the next one.
            if (!closed) {
                Fail(where, "a quoted text is not closed");
            }
        } else {
            // Quotes have no meaning inside a bare word: ab"c is one token. After a closing quote
            // no blank is needed, so "a"b gives two.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.Text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The whole text has to be a finite number. 12px fails because from_chars stops before the end, +5
// because it takes no plus sign, and inf and nan, which it does accept, fail the last test.
std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Splits at commas and wants exactly count numbers: with a count of 2, 3,4 passes, while 3 and
// 3,4,5 do not.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto value =
            ParseNumber(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        // After a trailing comma, start equals the length of the text. substr then gives an empty
        // piece, which ParseNumber refuses, so 3, fails and so does 3,,4.
        start = comma + 1;
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

bool IsPixelPair(std::string_view text) {
    return ParseNumbers(text, 2).has_value();
}

// The reverse of Tokenize's unescaping, so a text shown in a message can be pasted back into a
// scenario.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Reads one statement's words from left to right.
class Words {
public:
    Words(std::vector<Token> tokens, Origin where) : _tokens(std::move(tokens)), _where(std::move(where)) {}

    bool Done() const { return _next >= _tokens.size(); }
    const Origin& Where() const { return _where; }

    // A quoted token never matches a keyword, so "for" in quotes stays a text even where the word
    // for is allowed.
    bool Peek(std::string_view word) const {
        return !Done() && !_tokens[_next].Quoted && _tokens[_next].Text == word;
    }
    // Moves on only after a match. Optional parts rest on this: a word that does not fit is left
    // for whoever reads next.
    bool Take(std::string_view word) {
        if (Peek(word)) {
            ++_next;
            return true;
        }
        return false;
    }
    void Expect(std::string_view word, std::string_view what) {
        if (!Take(word)) {
            Fail(_where, "expected '" + std::string(word) + "' " + std::string(what) + Found());
        }
    }
    // The reference stays valid while later words are read, since _tokens does not change after
    // construction; Pref relies on that for its value.
    const Token& Next(std::string_view what) {
        if (Done()) {
            Fail(_where, "missing " + std::string(what));
        }
        return _tokens[_next++];
    }
    std::string Word(std::string_view what) {
        const Token& token = Next(what);
        if (token.Quoted) {
            Fail(_where, "expected " + std::string(what) + ", found a quoted text");
        }
        return token.Text;
    }
    int Frames(std::string_view what) {
        const std::string word = Word(what);
        const auto frames = ParseFrames(word);
        if (!frames) {
            Fail(_where, std::string(what) + " must be a number of frames (120) or seconds (2s), found '" +
                             word + "'");
        }
        return *frames;
    }
    // Refuses and does not clamp: with a min of 1, the words 0, 3.5, 2x and a number too large for
    // an int all fail.
    int WholeNumber(std::string_view what, int min) {
        const std::string word = Word(what);
        int value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < min) {
            Fail(_where, std::string(what) + " must be a whole number of at least " + std::to_string(min) +
                             ", found '" + word + "'");
        }
        return value;
    }
    TextMatch Match(std::string_view what) {
        const Token& token = Next(what);
        if (!token.Quoted) {
            Fail(_where, std::string(what) +
                             " must be a \"quoted text\" or re\"a regular expression\", found '" +
                             token.Text + "'");
        }
        TextMatch match;
        match.Text = token.Text;
        match.IsRegex = token.Regex;
        if (match.IsRegex) {
            // Compiled while parsing, so a bad expression is reported with its line before
            // anything is played, and Matches can use the result again and again.
            try {
                match.Pattern = std::regex(match.Text, std::regex::ECMAScript);
            } catch (const std::regex_error& e) {
                Fail(_where, "bad regular expression " + Quote(match.Text) + ": " + e.what());
            }
        }
        // An empty text is found in any line, so a wait or an expectation on it would be met at
        // once.
        if (match.Text.empty()) {
            Fail(_where, std::string(what) + " is empty");
        }
        return match;
    }
    // X,Y in pixels, or a target with an optional "offset DX,DY".
    Point PointAt(std::string_view what) {
        const Token& token = Next(what);
        Point point;
        // Bare 10,20 is a pair of pixels; in quotes it is the name of a target.
        if (!token.Quoted && IsPixelPair(token.Text)) {
            const auto xy = *ParseNumbers(token.Text, 2);
            point.X = xy[0];
            point.Y = xy[1];
            return point;
        }
        if (token.Regex || token.Text.empty()) {
            Fail(_where, std::string(what) + " must be X,Y pixels or a target, found " + Quote(token.Text));
        }
        // For a target, X and Y hold the offset from it and not a place on the screen; without
        // 'offset' they keep their defaults.
        point.Target = token.Text;
        CheckTarget(point.Target);
        if (Take("offset")) {
            const auto offset = Pair("the offset");
            point.X = offset[0];
            point.Y = offset[1];
        }
        return point;
    }
    std::vector<float> Pair(std::string_view what) { return Numbers(what, 2, "X,Y"); }
    std::vector<float> Numbers(std::string_view what, std::size_t count, std::string_view form) {
        const std::string word = Word(what);
        const auto values = ParseNumbers(word, count);
        if (!values) {
            Fail(_where, std::string(what) + " must be " + std::string(form) + ", found '" + word + "'");
        }
        return *values;
    }
    // Takes a bare word or a quoted text and does not check the path, so it also serves for file
    // and capture names. Target adds the check.
    std::string TargetName(std::string_view what) {
        const Token& token = Next(what);
        if (token.Regex || token.Text.empty()) {
            Fail(_where, std::string(what) + " must name a target");
        }
        return token.Text;
    }
    // The next word is a number, as X,Y,WIDTH,HEIGHT starts (a target's name does not).
    bool PeekRect() const {
        // Looks at the first character alone. A target whose name begins with a digit, a minus or
        // a dot has to be quoted to be taken as a target here.
        if (Done() || _tokens[_next].Quoted || _tokens[_next].Text.empty()) {
            return false;
        }
        const char first = _tokens[_next].Text.front();
        return (first >= '0' && first <= '9') || first == '-' || first == '.';
    }
    std::string Target(std::string_view what) {
        std::string target = TargetName(what);
        CheckTarget(target);
        return target;
    }
    // CheckPath answers with an empty string when it has no objection, and otherwise with the
    // message to show.
    void CheckTarget(const std::string& target) const {
        const std::string error = Targets::CheckPath(target);
        if (!error.empty()) {
            Fail(_where, error);
        }
    }
    // Called once a statement has all its words, so a misspelt option is not dropped in silence:
    // in tap Shop fro 3, the word fro is still unread and fails here.
    void End() {
        if (!Done()) {
            Fail(_where, "unexpected '" + _tokens[_next].Text + "' at the end of the statement");
        }
    }

private:
    std::string Found() const { return Done() ? " at the end" : ", found '" + _tokens[_next].Text + "'"; }

    std::vector<Token> _tokens;
    Origin _where;
    // Index of the first unread token; it only grows, and equals the number of tokens when the
    // statement is used up.
    std::size_t _next = 0;
};

// Reads a whole file or throws. `from` is the statement that names the file; when it has no line,
// as in Load, the message carries the file alone.
std::string ReadFile(const fs::path& file, const Origin& from) {
    std::error_code error;
    const auto fail = [&](const std::string& why) {
        const std::string message = file.string() + ": " + why;
        if (from.Line > 0) {
            Fail(from, message);
        }
        throw ScenarioError(message);
    };
    // Tested first, since a directory can open as a stream on Linux and fail only when it is read.
    if (fs::is_directory(file, error)) {
        fail("is a directory");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail("cannot be read");
    }
    std::string text;
    // Asks for one byte more than is allowed. If that byte arrives, the file is too large, and no
    // more of it has to be read to know so.
    text.resize(MAX_FILE_SIZE + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail bits in the normal case, so only the
    // bad bit tells a real read error.
    if (in.bad()) {
        fail("cannot be read");
    }
    if (text.size() > MAX_FILE_SIZE) {
        fail("is larger than 1 MB");
    }
    if (text.find('\0') != std::string::npos) {
        fail("holds a NUL byte (not a text file)");
    }
    return text;
}

// The repository's root above `from`: the first folder up that holds the prelude.
std::optional<fs::path> FindRoot(const fs::path& from) {
    std::error_code error;
    // Made absolute first: a bare name such as a.scenario has an empty parent, and the walk would
    // be over before it began.
    fs::path folder = fs::absolute(from, error).parent_path();
    while (!folder.empty()) {
        if (fs::is_regular_file(folder / PRELUDE, error)) {
            return folder;
        }
        // The root folder is its own parent, so the walk has to stop here by itself.
        if (folder == folder.root_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return std::nullopt;
}

// Fills one Scenario from a file and all that it includes or starts after. The rules on order
// within a file (start, then settings, then steps) are kept in locals of ParseScenario, so each
// nested scenario has its own, while sessions and open repeats are shared.
class Parser {
public:
    explicit Parser(Scenario& scenario) : _scenario(scenario) {}

    void ParseScenario(std::string_view text, const fs::path& file, int depth) {
        const std::string name = file.filename().string();
        bool after = false;
        // A file begins with a session of its own; 'start after' takes it away again to let the
        // other file's sessions go first.
        _scenario.Sessions.push_back(Session{name, false, {}, {}, {}});
        bool started = false;
        bool stepsSeen = false;
        bool online = false;
        // At most one of these two is set. It keeps the line of 'start after', sorted by whether
        // the other scenario was online.
        std::optional<Origin> afterOffline;
        std::optional<Origin> afterOnline;
        ForEachStatement(text, name, [&](Words& words) {
            const std::string keyword = words.Word("a statement");
            if (keyword == "start") {
                if (started || stepsSeen) {
                    Fail(words.Where(), "'start' comes once, before every other statement");
                }
                started = true;
                if (words.Take("fresh")) {
                    words.End();
                    return;
                }
                words.Expect("after", "(start fresh, or start after OTHER.scenario)");
                // Relative to the folder of this file and not to the working directory.
                const fs::path other = file.parent_path() / words.TargetName("the other scenario's file");
                words.End();
                // Stops a file that starts after itself, directly or through others. Includes add
                // to the same depth, so a mix of both is bounded too.
                if (depth >= MAX_NESTING) {
                    Fail(words.Where(), "scenarios started after each other nest too deep (a loop?)");
                }
                // The other's sessions come first; this file's statements continue the last of them
                // after a restart.
                _scenario.Sessions.pop_back();
                after = true;
                ParseScenario(ReadFile(other, words.Where()), other, depth + 1);
                (_scenario.Online ? afterOnline : afterOffline) = words.Where();
                // The call above has added at least one session, so back() exists. SkipTutorial is
                // carried over from the last of them; the rest starts empty.
                _scenario.Sessions.push_back(
                    Session{name, _scenario.Sessions.back().SkipTutorial, {}, {}, {}});
                return;
            }
            // Any other statement rules out a later 'start', so a file without one begins fresh.
            started = true;
            if (keyword == "pref" || keyword == "skip-tutorial" || keyword == "online") {
                if (stepsSeen) {
                    Fail(words.Where(), "'" + keyword + "' comes before the steps");
                }
                if (keyword == "online") {
                    words.End();
                    // Online is one flag for the whole scenario, so setting it now would also turn
                    // the other file's finished sessions online.
                    if (afterOffline) {
                        Fail(words.Where(),
                             "'online' needs the scenario this one starts after to be online too");
                    }
                    online = true;
                    _scenario.Online = true;
                    return;
                }
                if (keyword == "skip-tutorial") {
                    words.End();
                    Current().SkipTutorial = true;
                    return;
                }
                if (after) {
                    Fail(words.Where(),
                         "'pref' needs a fresh start (the rows are written before the first run)");
                }
                _scenario.Prefs.push_back(Pref(words));
                return;
            }
            // A prelude counts as a step too. It looks at SkipTutorial to decide on the tutorial,
            // so 'skip-tutorial' has to come before it.
            stepsSeen = true;
            Statement(keyword, words, file, depth);
        });
        // The sessions of a scenario all play online or all offline.
        if (afterOnline && !online) {
            // Can be tested only after the last line, because 'online' may follow 'start after' at
            // some distance. It points back to the line of the start.
            Fail(*afterOnline, "the scenario this one starts after is online: write 'online' here too");
        }
    }

private:
    template <typename F>
    void ForEachStatement(std::string_view text, const std::string& name, F&& handle) {
        // Counts from 1 and includes blank and comment lines, so the number in a message matches
        // what an editor shows.
        int line = 0;
        while (!text.empty()) {
            ++line;
            const std::size_t end = text.find('\n');
            const std::string_view current = text.substr(0, end);
            // A last line without a newline is still handled; the rest then becomes empty and ends
            // the loop.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            const Origin where{name, line};
            auto tokens = Tokenize(current, where);
            if (tokens.empty()) {
                continue;
            }
            // Stored before the handler runs, since NewStep copies it into the steps made from
            // this line.
            _source = std::string(current);
            Words words(std::move(tokens), where);
            handle(words);
        }
    }

    Session& Current() { return _scenario.Sessions.back(); }

    // Checks the value against its type but keeps it as text: pref int coins 50 gives the key
    // coins, the value 50 in characters and the kind Int.
    static PrefRow Pref(Words& words) {
        PrefRow row;
        const std::string type = words.Word("the row's type (int, float, text or time)");
        row.Key = words.Next("the row's key").Text;
        const Token& value = words.Next("the row's value");
        row.Value = value.Text;
        words.End();
        if (type == "int") {
            row.Kind = PrefRow::Type::Int;
            // Parsed for the check alone, including the range of an int; the number itself is
            // dropped.
            int number = 0;
            const auto result =
                std::from_chars(row.Value.data(), row.Value.data() + row.Value.size(), number);
            // A quoted value is a text, so "50" in quotes is refused for an int row. Float and
            // time rows follow the same rule.
            if (value.Quoted || result.ec != std::errc() ||
                result.ptr != row.Value.data() + row.Value.size()) {
                Fail(words.Where(),
                     "the int row " + Quote(row.Key) + " needs a whole number, found '" + row.Value + "'");
            }
        } else if (type == "float") {
            row.Kind = PrefRow::Type::Float;
            if (value.Quoted || !ParseNumber(row.Value)) {
                Fail(words.Where(),
                     "the float row " + Quote(row.Key) + " needs a number, found '" + row.Value + "'");
            }
        } else if (type == "text") {
            // Takes anything, quoted or bare, even an empty text.
            row.Kind = PrefRow::Type::Text;
        } else if (type == "time") {
            row.Kind = PrefRow::Type::Time;
            // 64 bits, so the distance may exceed an int. A negative number passes and means a
            // time in the past.
            std::int64_t seconds = 0;
            const auto result =
                std::from_chars(row.Value.data(), row.Value.data() + row.Value.size(), seconds);
            if (value.Quoted || result.ec != std::errc() ||
                result.ptr != row.Value.data() + row.Value.size()) {
                Fail(words.Where(), "the time row " + Quote(row.Key) +
                                        " needs a whole number of seconds from now, found '" + row.Value +
                                        "'");
            }
        } else {
            Fail(words.Where(), "a pref row's type is int, float, text or time, found '" + type + "'");
        }
        // Only a key written as "" can be empty here.
        if (row.Key.empty()) {
            Fail(words.Where(), "a pref row needs a key");
        }
        return row;
    }

    // Runs the statements of another file as if they stood in place of the include line. Its own
    // includes are relative to its own folder, since its path is handed on to Statement.
    void Include(const fs::path& file, const Origin& from, int depth) {
        // A file that includes itself would recurse forever; this ends it at depth 16.
        if (depth >= MAX_NESTING) {
            Fail(from, "includes nest too deep (a loop?)");
        }
        const std::string text = ReadFile(file, from);
        const std::string name = file.filename().string();
        ForEachStatement(text, name, [&](Words& words) {
            const std::string keyword = words.Word("a statement");
            // These set up a whole scenario and are understood by ParseScenario alone; Statement
            // does not know them.
            if (keyword == "start" || keyword == "pref" || keyword == "skip-tutorial" ||
                keyword == "online") {
                Fail(words.Where(), "'" + keyword + "' belongs in a scenario, not in an included file");
            }
            Statement(keyword, words, file, depth + 1);
        });
    }

    // Every step of a session starts here, so each one carries its place and its line as written,
    // for later messages.
    Step NewStep(StepKind kind, const Words& words) const {
        Step step;
        step.Kind = kind;
        step.Where = words.Where();
        step.Source = _source;
        return step;
    }

    // Handles what shapes the scenario (includes, repeats, restarts and expectations) and passes
    // the rest to ParseStep as one step. Lines of the scenario and of included files come through
    // here alike.
    void Statement(const std::string& keyword, Words& words, const fs::path& file, int depth) {
        // Not to be used after an Include: a 'restart' in the included file grows Sessions, which
        // may move its elements and leave this reference dangling. The prelude branch therefore
        // asks Current() again.
        Session& session = Current();
        if (keyword == "prelude" || keyword == "include") {
            fs::path included;
            if (keyword == "prelude") {
                const auto root = FindRoot(file);
                if (!root) {
                    Fail(words.Where(), "no " + std::string(PRELUDE) + " in a folder above the scenario");
                }
                included = *root / PRELUDE;
            } else {
                included = file.parent_path() / words.TargetName("the file to include");
            }
            words.End();
            Include(included, words.Where(), depth);
            // The tutorial shows in the first session only (a later one meets it done).
            if (keyword == "prelude" && !Current().SkipTutorial && _scenario.Sessions.size() == 1) {
                // A scenario that starts after another has at least two sessions by now, so its
                // prelude never gets here.
                Include(included.parent_path() / TUTORIAL, words.Where(), depth);
            }
            return;
        }
        if (keyword == "repeat") {
            if (words.Take("until")) {
                // Built at the opening line, so it carries that line's place and source; its body
                // is filled in at 'end'.
                Step loop = NewStep(StepKind::Loop, words);
                words.Expect("log", "(repeat until log TEXT within FRAMES)");
                loop.Text = words.Match("the log line");
                words.Expect("within", "(a repeat until a line has a deadline: within FRAMES)");
                loop.Frames = words.Frames("the deadline");
                words.End();
                // The body's start is kept as an index, which survives the growth of Steps where
                // an iterator would not. A count of 0 marks this kind of repeat; a counted one
                // can't have it, as WholeNumber asks for at least 1.
                _repeats.push_back({session.Steps.size(), 0, words.Where(), std::move(loop)});
                return;
            }
            const int times = words.WholeNumber("the number of times", 1);
            words.End();
            _repeats.push_back({session.Steps.size(), times, words.Where(), {}});
            return;
        }
        if (keyword == "end") {
            words.End();
            if (_repeats.empty()) {
                Fail(words.Where(), "'end' without a 'repeat'");
            }
            // The last repeat opened is the first to close, which is what makes nesting work.
            Repeat repeat = std::move(_repeats.back());
            _repeats.pop_back();
            const auto first = session.Steps.begin() + static_cast<std::ptrdiff_t>(repeat.First);
            // Everything added since 'repeat' is the body. It is copied out, because inserting a
            // vector's own elements into itself while it may reallocate is not allowed.
            std::vector<Step> body(first, session.Steps.end());
            if (body.empty()) {
                Fail(words.Where(), "nothing to repeat between 'repeat' and 'end'");
            }
            // The number of rounds is not known yet, so the steps leave the session and go into
            // the body of a single Loop step.
            if (repeat.Times == 0) {
                session.Steps.erase(first, session.Steps.end());
                repeat.Loop.Body = std::move(body);
                session.Steps.push_back(std::move(repeat.Loop));
                return;
            }
            // Counted repeats are unrolled. The count starts at 1 because the first round is
            // already in place: repeat 3 over two steps inserts twice and leaves six. An inner
            // repeat is unrolled before the outer one copies it.
            for (int i = 1; i < repeat.Times; ++i) {
                session.Steps.insert(session.Steps.end(), body.begin(), body.end());
            }
            return;
        }
        // Includes, 'repeat' and 'end' were dealt with above and do not come here. Keeping
        // 'restart' out means that the session which a repeat's index points into is still the
        // current one at its 'end'.
        if (!_repeats.empty() && keyword != "wait" && keyword != "tap" && keyword != "hold" &&
            keyword != "drag" && keyword != "down" && keyword != "move" && keyword != "up" &&
            keyword != "at" && keyword != "scroll" && keyword != "screenshot" && keyword != "capture" &&
            keyword != "probe" && keyword != "close") {
            Fail(words.Where(),
                 "'" + keyword + "' cannot be repeated (only steps go between 'repeat' and 'end')");
        }
        if (keyword == "restart") {
            words.End();
            // The new session is built from the old one before push_back can move it. Steps and
            // expectations written from here on belong to the new session.
            _scenario.Sessions.push_back(Session{session.File, session.SkipTutorial, {}, {}, {}});
            return;
        }
        if (keyword == "expect" || keyword == "never") {
            Expectation expectation;
            expectation.Where = words.Where();
            expectation.Text = words.Match("the log line");
            // The keyword is tested before Take, so after 'never' these options stay unread and
            // End refuses them. Their order is fixed too: once by 600 passes, by 600 once does
            // not.
            expectation.Once = keyword == "expect" && words.Take("once");
            if (keyword == "expect" && words.Take("by")) {
                expectation.By = words.WholeNumber("the frame", 1);
            }
            words.End();
            (keyword == "expect" ? session.Expected : session.Never).push_back(std::move(expectation));
            return;
        }
        session.Steps.push_back(ParseStep(keyword, words));
        words.End();
    }

    // Reads one step with its options and leaves adding it to the caller. Fields that a kind does
    // not use keep their defaults.
    Step ParseStep(const std::string& keyword, Words& words) const {
        if (keyword == "wait") {
            // The same field has two meanings: the frames to wait in a plain wait, the deadline in
            // a wait for a condition.
            if (!words.Take("until")) {
                Step step = NewStep(StepKind::Wait, words);
                step.Frames = words.Frames("the frames to wait");
                return step;
            }
            Step step = NewStep(StepKind::WaitUntil, words);
            const std::string what =
                words.Word("the condition (log, appears, clickable, gone, screen or text)");
            if (what == "log") {
                step.Until = Condition::Log;
                step.Text = words.Match("the log line");
            } else if (what == "text") {
                step.Until = Condition::Text;
                step.Target = words.Target("the target");
                step.Text = words.Match("the text shown");
            } else {
                // These four need a target and nothing more, so a table is enough; log and text
                // also carry a text to match and are read above.
                static const std::pair<std::string_view, Condition> CONDITIONS[] = {
                    {"appears", Condition::Appears},
                    {"clickable", Condition::Clickable},
                    {"gone", Condition::Gone},
                    {"screen", Condition::Screen}};
                const auto found = std::find_if(std::begin(CONDITIONS), std::end(CONDITIONS),
                                                [&](const auto& c) { return c.first == what; });
                if (found == std::end(CONDITIONS)) {
                    Fail(words.Where(),
                         "a wait is for log, appears, clickable, gone, screen or text, found '" + what + "'");
                }
                step.Until = found->second;
                step.Target = words.Target("the target");
            }
            words.Expect("within", "(every wait has a deadline: within FRAMES)");
            step.Frames = words.Frames("the deadline");
            return step;
        }
        if (keyword == "at") {
            Step step = NewStep(StepKind::At, words);
            // A plain frame number: 2s is refused here, unlike in the durations read by Frames.
            step.Frames = words.WholeNumber("the frame", 1);
            return step;
        }
        if (keyword == "tap" || keyword == "hold") {
            // A hold is a tap with a stated length: both give the same kind of step, and only
            // 'for' is optional in one and required in the other.
            Step step = NewStep(StepKind::Tap, words);
            step.From = words.PointAt("the point to tap");
            step.Frames = DEFAULT_TAP_FRAMES;
            if (keyword == "hold") {
                words.Expect("for", "(hold POINT for FRAMES)");
                step.Frames = words.Frames("the frames to hold");
            } else if (words.Take("for")) {
                step.Frames = words.Frames("the frames to tap");
            }
            // ParseFrames lets 0 through, which a wait may use, and 0.001s rounds to 0 as well, so
            // the length is tested here.
            if (step.Frames < 1) {
                Fail(words.Where(), "a tap or hold lasts at least one frame");
            }
            return step;
        }
        if (keyword == "drag") {
            Step step = NewStep(StepKind::Drag, words);
            step.From = words.PointAt("the point to drag from");
            if (words.Take("by")) {
                const auto offset = words.Pair("the offset");
                // With 'by', To is a distance: drag Shop by 0,200 for 30 stores 0 and 200 with
                // this flag, while 'to' stores a point of its own.
                step.ToIsOffset = true;
                step.To.X = offset[0];
                step.To.Y = offset[1];
            } else {
                words.Expect("to", "(drag POINT to POINT, or drag POINT by DX,DY)");
                step.To = words.PointAt("the point to drag to");
            }
            words.Expect("for", "(a drag takes FRAMES)");
            step.Frames = words.Frames("the frames of the drag");
            if (step.Frames < 1) {
                Fail(words.Where(), "a drag lasts at least one frame");
            }
            if (words.Take("pause")) {
                step.Pause = words.Frames("the pause");
            }
            return step;
        }
        if (keyword == "down") {
            Step step = NewStep(StepKind::Down, words);
            step.From = words.PointAt("the point to press");
            return step;
        }
        if (keyword == "move") {
            Step step = NewStep(StepKind::Move, words);
            step.From = words.PointAt("the point to move to");
            // Without 'for' the move is done in one frame.
            step.Frames = 1;
            if (words.Take("for")) {
                step.Frames = words.Frames("the frames of the move");
            }
            if (step.Frames < 1) {
                Fail(words.Where(), "a move lasts at least one frame");
            }
            return step;
        }
        if (keyword == "up") {
            return NewStep(StepKind::Up, words);
        }
        if (keyword == "screenshot" || keyword == "capture") {
            Step step = NewStep(keyword == "screenshot" ? StepKind::Screenshot : StepKind::Capture, words);
            step.Name =
                words.TargetName(keyword == "screenshot" ? "the picture's file name" : "the capture's name");
            // Only a screenshot has to look like a file name; a capture may have any name, and
            // probes refer to it by that.
            if (keyword == "screenshot" &&
                (step.Name.find('/') != std::string::npos || !step.Name.ends_with(".png"))) {
                Fail(words.Where(), "a screenshot is a file name ending in .png, without folders");
            }
            return step;
        }
        if (keyword == "probe") {
            Step step = NewStep(StepKind::Probe, words);
            // probe 10,20,30,40 fills the whole rectangle, while probe Shop size 30,40 fills only
            // its width and height.
            if (words.PeekRect()) {
                const auto rect = words.Numbers("the rectangle", 4, "X,Y,WIDTH,HEIGHT in pixels");
                for (int i = 0; i < 4; ++i) {
                    step.Rect[i] = static_cast<int>(std::lround(rect[static_cast<std::size_t>(i)]));
                }
            } else {
                // A rectangle of the given size around a target's screen point, placed when probed.
                step.Target = words.Target("the rectangle (X,Y,WIDTH,HEIGHT) or a target");
                words.Expect("size", "(probe TARGET size WIDTH,HEIGHT ...)");
                const auto size = words.Pair("the size");
                step.Rect[2] = static_cast<int>(std::lround(size[0]));
                step.Rect[3] = static_cast<int>(std::lround(size[1]));
            }
            // Tested after rounding, so a width of 0.4 becomes 0 and is refused.
            if (step.Rect[2] < 1 || step.Rect[3] < 1) {
                Fail(words.Where(), "a probe's rectangle needs a width and a height");
            }
            if (words.Take("differs")) {
                words.Expect("from", "(probe RECT differs from CAPTURE)");
                step.Name = words.TargetName("the capture's name");
                // Comparisons with a capture start at 8 and take no value below 1; a colour starts
                // at 24 and may be set to 0.
                step.Tolerance = 8;
                if (words.Take("by")) {
                    step.Tolerance = words.WholeNumber("the difference", 1);
                }
                return step;
            }
            if (words.Take("matches")) {
                // The one field that tells 'matches' from 'differs'; both store the capture's name
                // and a tolerance.
                step.Same = true;
                step.Name = words.TargetName("the capture's name");
                step.Tolerance = 8;
                if (words.Take("within")) {
                    step.Tolerance = words.WholeNumber("the difference", 1);
                }
                return step;
            }
            words.Expect("colour", "(probe RECT colour R,G,B, or differs from CAPTURE, or matches CAPTURE)");
            const auto colour = words.Numbers("the colour", 3, "R,G,B from 0 to 255");
            for (int i = 0; i < 3; ++i) {
                const float c = colour[static_cast<std::size_t>(i)];
                // Tested before rounding, so -0.4 is refused although it would round to 0.
                if (c < 0.0f || c > 255.0f) {
                    Fail(words.Where(), "a colour's parts go from 0 to 255");
                }
                step.Colour[i] = static_cast<int>(std::lround(c));
            }
            step.Tolerance = 24;
            if (words.Take("within")) {
                step.Tolerance = words.WholeNumber("the tolerance", 0);
            }
            return step;
        }
        if (keyword == "close") {
            Step step = NewStep(StepKind::Close, words);
            step.Target = words.Target("what to close");
            // The button used unless 'with' names another one.
            step.Name = "CloseButton";
            if (words.Take("with")) {
                step.Name = words.Target("the close button");
            }
            words.Expect("within", "(close T [with BUTTON] within FRAMES: how long it may take to come)");
            step.Frames = words.Frames("the time it may take to come");
            return step;
        }
        if (keyword == "scroll") {
            Step step = NewStep(StepKind::Scroll, words);
            words.Expect("to", "(scroll to T [along Y] within FRAMES)");
            step.Target = words.Target("the target");
            // A scroll has no rectangle and uses only this element, for the row given by 'along';
            // 560 holds when there is none.
            step.Rect[1] = 560;
            if (words.Take("along")) {
                step.Rect[1] = words.WholeNumber("the row", 0);
            }
            words.Expect("within", "(scroll to T [along Y] within FRAMES)");
            step.Frames = words.Frames("the deadline");
            return step;
        }
        if (keyword == "dismiss") {
            Step step = NewStep(StepKind::Dismiss, words);
            step.Target = words.Target("the close button");
            return step;
        }
        if (keyword == "dump") {
            Step step = NewStep(StepKind::Dump, words);
            // The target is optional: dump alone leaves it at its default.
            if (!words.Done()) {
                step.Target = words.Target("the target");
            }
            return step;
        }
        Fail(words.Where(), "unknown statement '" + keyword + "' (see tools/scenarios/README.md)");
    }

    // An open repeat: its first step, and its count (0: until Loop's line comes).
    struct Repeat {
        std::size_t First = 0;
        int Times = 1;
        Origin Where;
        Step Loop;
    };

public:
    // A 'repeat' left open at the end of the file.
    void CheckClosed() const {
        // Names the innermost repeat still open. The stack is shared, so one left open in an
        // included file is found as well and reported with that file's place.
        if (!_repeats.empty()) {
            Fail(_repeats.back().Where, "'repeat' without its 'end'");
        }
    }

private:
    // Belongs to the caller, which has to keep it alive as long as the parser.
    Scenario& _scenario;
    std::string _source;
    std::vector<Repeat> _repeats;
};

}  // namespace

// Both forms may match anywhere in the line, and case counts in both. A pattern for the whole line
// needs its own ^ and $.
bool TextMatch::Matches(std::string_view line) const {
    if (IsRegex) {
        return std::regex_search(line.begin(), line.end(), Pattern);
    }
    return line.find(Text) != std::string_view::npos;
}

// Gives the text back in the form a scenario would write it, with quotes and backslashes escaped.
std::string TextMatch::Describe() const {
    return (IsRegex ? "re" : "") + Quote(Text);
}

std::string Point::Describe() const {
    std::ostringstream text;
    if (IsTarget()) {
        text << Target;
        // An offset of 0,0 is left out, as it is the same as none.
        if (X != 0.0f || Y != 0.0f) {
            text << " offset " << X << "," << Y;
        }
    } else {
        text << X << "," << Y;
    }
    return text.str();
}

// Takes whole frames or seconds: 1.5s is 90 and 0.51s, 30.6 frames, rounds to 31. Null for
// anything else, such as 1.5 without the s, since half a frame can't be played.
std::optional<int> ParseFrames(std::string_view text) {
    const bool seconds = text.ends_with('s');
    if (seconds) {
        // A lone s leaves an empty text, which ParseNumber refuses.
        text.remove_suffix(1);
    }
    const auto value = ParseNumber(text);
    // The limit applies to the number as written. A million seconds are 60 million frames, which
    // still fits an int.
    if (!value || *value < 0.0f || *value > 1e6f) {
        return std::nullopt;
    }
    if (seconds) {
        return static_cast<int>(std::lround(*value * FRAMES_PER_SECOND));
    }
    if (std::floor(*value) != *value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The text is taken as given; `file` supplies the name in messages and the folder from which
// includes, other scenarios and the prelude are found.
Scenario Scenario::Parse(std::string_view text, const std::filesystem::path& file) {
    Scenario scenario;
    scenario.File = file;
    Parser parser(scenario);
    parser.ParseScenario(text, file, 0);
    parser.CheckClosed();
    return scenario;
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    // No statement asked for this file, so the Origin is left empty.
    return Parse(ReadFile(file, {}), file);
}

}  // namespace app::scenario
