/*
 * Turns the command line's arguments into one AppOptions value, or throws a UsageError for the
 * first problem it meets. Parse goes over the arguments once to look for a request for help and a
 * second time to fill the fields, then checks the options against each other. Both passes ask
 * TakesValue which options own the next argument, so they agree on what is an option and what is a
 * value. Values are converted first, by ParseNumber, ParseServicesUrl or a path constructor, and
 * then stored through SetOnce, which refuses a repeat.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <limits>
#include <string>

#include "app/UsageError.h"
#include "engine/http/HttpUrl.h"

namespace app {

namespace {

// Kept by hand: a new option needs its line here, its branch in Parse and, if it has a value, its
// name in TakesValue.
constexpr std::string_view USAGE =
    "Usage: catgame [options]\n"
    "  --headless             run without a window, sound or real input; frame time 1/60 s\n"
    "  --demo                 show the platform demo (a room, props and a ragdoll to throw)\n"
    "                         instead of the game\n"
    "  --debug-menu           allow the debug menu in this build (when the remote flag is on)\n"
    "  --skip-tutorial        count every tutorial step as done in this run\n"
    "  --frames N             run N frames, then quit as closing the window would\n"
    "  --data-dir DIR         keep saves in DIR (default $XDG_DATA_HOME/catgame,\n"
    "                         else ~/.local/share/catgame)\n"
    "  --seed N               seed of the random source, 0 to 4294967295\n"
    "                         (default: 0 with --headless, else from the machine)\n"
    "  --input FILE           pointer script for --headless: one JSON object per line,\n"
    "                         {\"frame\": 12, \"type\": \"down\", \"x\": 100, \"y\": 200}\n"
    "                         (type down, move or up; pixels, origin bottom left)\n"
    "  --screenshot FILE      write a PNG of frame --at-frame N to FILE\n"
    "  --at-frame N           the frame of --screenshot\n"
    "  --focus-loss-at N      report a loss of the application focus at frame N\n"
    "  --log-file FILE        write the log to FILE\n"
    "  --scenario FILE        play a scenario with --headless (tools/scenarios/README.md); exit code 1\n"
    "                         and one line naming the first unmet expectation when it fails\n"
    "  --screenshot-dir DIR   where the scenario's screenshots go (none are taken without)\n"
    "  --services-url URL     the connectivity probe (URL/status) and the web services at URL,\n"
    "                         http://HOST[:PORT] or https://HOST[:PORT], such as the local\n"
    "                         tools/services-server for test runs (default: the shipped settings)\n"
    "  --help                 print this list\n"
    "Frames count from 1. Bad options or files: one line on stderr, exit code 2.\n";

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Reads into unsigned long long, which is wider than the types used here, so 4294967296 for --seed
// is seen as too large instead of wrapping to 0. min and max are cast to unsigned for the
// comparisons, so neither may be negative.
template <typename T>
T ParseNumber(std::string_view option, std::string_view text, T min, T max) {
    unsigned long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, value);
    // from_chars takes no sign or leading space for an unsigned type, so "-5" and "+5" are
    // invalid. "12x" yields 12 but stops at the x, which the comparison with end catches. An
    // overflowing run of digits is consumed to its end and so passes on to the next check.
    if (text.empty() || result.ec == std::errc::invalid_argument || result.ptr != end) {
        throw UsageError(std::string(option) + " expects a whole number, got " + Quoted(text));
    }
    // On overflow from_chars leaves value at 0, so the error code has to be tested as well: by
    // value alone, a huge seed would be accepted as 0.
    if (result.ec == std::errc::result_out_of_range || value > static_cast<unsigned long long>(max)) {
        throw UsageError(std::string(option) + " " + std::string(text) + " is too large (at most " +
                         std::to_string(max) + ")");
    }
    // The hint about frames fits because the callers that pass a min above 0 all read frame
    // numbers.
    if (value < static_cast<unsigned long long>(min)) {
        throw UsageError(std::string(option) + " must be at least " + std::to_string(min) +
                         " (frames count from 1)");
    }
    return static_cast<T>(value);
}

// The caller converts the value before this runs, so in "--frames 1 --frames x" the bad number is
// reported, not the repeat.
template <typename T>
void SetOnce(std::optional<T>& slot, std::string_view option, T value) {
    // Tests whether the slot is filled, not what it holds: a stored 0 counts as given.
    if (slot) {
        throw UsageError("option " + std::string(option) + " given twice");
    }
    slot = std::move(value);
}

// Parse treats a name listed here that has no branch of its own as --log-file, so add the name and
// the branch together.
bool TakesValue(std::string_view option) {
    return option == "--frames" || option == "--data-dir" || option == "--seed" || option == "--input" ||
           option == "--screenshot" || option == "--at-frame" || option == "--focus-loss-at" ||
           option == "--log-file" || option == "--scenario" || option == "--screenshot-dir" ||
           option == "--services-url";
}

// "http://HOST[:PORT]" or https, a trailing slash dropped: an address the HTTP client takes, with no user,
// path, query or fragment, so that it can only be the base the endpoints' paths are appended to.
std::string ParseServicesUrl(std::string_view text) {
    // Builds the error and leaves the throw to the caller, so each refusal quotes the whole text
    // as typed and ends with the accepted forms.
    const auto refuse = [text](std::string_view why) {
        return UsageError("--services-url " + Quoted(text) + ": " + std::string(why) +
                          " (http://HOST[:PORT] or https://HOST[:PORT])");
    };
    std::string error;
    const std::optional<engine::HttpUrl> url = engine::HttpUrl::Parse(text, error);
    if (!url) {
        throw refuse(error);
    }
    // The result is cut from the typed text, not rebuilt from url, so the text itself must start
    // with the scheme as HttpUrl holds it. The prefix's length also marks where the host starts in
    // the search below.
    const std::string scheme = url->Scheme + "://";
    if (!text.starts_with(scheme)) {
        throw refuse("the scheme is written in lower case");
    }
    std::string_view base = text;
    if (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    // Starts behind "://", whose own slashes would otherwise match. An '@' is not among the
    // characters searched for, so refusing "user@host" rests on HttpUrl::Parse.
    if (base.find_first_of("/?#", scheme.size()) != std::string_view::npos) {
        throw refuse("only a port may follow the host");
    }
    return std::string(base);
}

}  // namespace

std::string_view AppOptions::Usage() {
    return USAGE;
}

// args must not include the program's name, which would be refused as an unexpected argument. The
// result holds its own copies of paths and text, so the views need not outlive the call.
AppOptions AppOptions::Parse(std::span<const std::string_view> args) {
    AppOptions options;
    // --help prints the list whatever else the line holds (an unknown option, a bad value).
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            options.Help = true;
            return options;
        }
        // Steps over an option's value, so in "--input -h" the "-h" is a file name. A following
        // word that starts with "--" is not taken as a value, so "--frames --help" still finds the
        // help request.
        if (TakesValue(args[i]) && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            ++i;
        }
    }
    // The flags' fields are plain bools with no empty state for SetOnce to test, so repeats are
    // tracked here.
    bool headlessSeen = false;
    bool demoSeen = false;
    bool debugMenuSeen = false;
    bool skipTutorialSeen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            options.Help = true;
            continue;
        }
        if (option == "--headless") {
            if (headlessSeen) {
                throw UsageError("option --headless given twice");
            }
            headlessSeen = true;
            options.Headless = true;
            continue;
        }
        if (option == "--demo") {
            if (demoSeen) {
                throw UsageError("option --demo given twice");
            }
            demoSeen = true;
            options.Demo = true;
            continue;
        }
        if (option == "--skip-tutorial") {
            if (skipTutorialSeen) {
                throw UsageError("option --skip-tutorial given twice");
            }
            skipTutorialSeen = true;
            options.SkipTutorial = true;
            continue;
        }
        if (option == "--debug-menu") {
            if (debugMenuSeen) {
                throw UsageError("option --debug-menu given twice");
            }
            debugMenuSeen = true;
            options.DebugMenu = true;
            continue;
        }
        // Names are compared whole, so "--frames=10" ends here as an unknown option.
        if (!TakesValue(option)) {
            if (option.starts_with("-")) {
                throw UsageError("unknown option " + Quoted(option) + " (see --help)");
            }
            throw UsageError("unexpected argument " + Quoted(option) + " (see --help)");
        }
        // Only a double dash marks the next word as an option: "-5" goes on to ParseNumber, which
        // refuses it with a better message. A path that starts with "--" has to be written as
        // "./--name".
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
            throw UsageError("option " + std::string(option) + " needs a value");
        }
        // Moves i onto the value, so that the loop does not read it again as an option.
        const std::string_view value = args[++i];
        constexpr int maxFrame = std::numeric_limits<int>::max();
        if (option == "--frames") {
            // A count of frames may be 0, while the numbers of single frames below start at 1.
            SetOnce(options.Frames, option, ParseNumber<int>(option, value, 0, maxFrame));
        } else if (option == "--at-frame") {
            SetOnce(options.ScreenshotFrame, option, ParseNumber<int>(option, value, 1, maxFrame));
        } else if (option == "--focus-loss-at") {
            SetOnce(options.FocusLossFrame, option, ParseNumber<int>(option, value, 1, maxFrame));
        } else if (option == "--seed") {
            // 0 is a seed like any other; a seed that was not given leaves the optional empty.
            SetOnce(options.Seed, option,
                    ParseNumber<std::uint32_t>(option, value, 0, std::numeric_limits<std::uint32_t>::max()));
        } else if (option == "--data-dir") {
            SetOnce(options.DataDir, option, std::filesystem::path(value));
        } else if (option == "--input") {
            SetOnce(options.InputFile, option, std::filesystem::path(value));
        } else if (option == "--screenshot") {
            SetOnce(options.ScreenshotFile, option, std::filesystem::path(value));
        } else if (option == "--scenario") {
            SetOnce(options.ScenarioFile, option, std::filesystem::path(value));
        } else if (option == "--screenshot-dir") {
            SetOnce(options.PicturesDir, option, std::filesystem::path(value));
        } else if (option == "--services-url") {
            SetOnce(options.ServicesUrl, option, ParseServicesUrl(value));
        } else {
            // By elimination this is --log-file, the one name in TakesValue without a test above.
            SetOnce(options.LogFile, option, std::filesystem::path(value));
        }
    }
    if (options.Help) {
        return options;
    }
    // These two checks leave the screenshot's file and frame either both set or both empty, so
    // later checks may test just one of them.
    if (options.ScreenshotFile && !options.ScreenshotFrame) {
        throw UsageError("--screenshot needs --at-frame N");
    }
    if (options.ScreenshotFrame && !options.ScreenshotFile) {
        throw UsageError("--at-frame needs --screenshot FILE");
    }
    if (options.InputFile && !options.Headless) {
        throw UsageError("--input needs --headless");
    }
    if (options.ScenarioFile) {
        if (!options.Headless) {
            throw UsageError("--scenario needs --headless");
        }
        // When several of these are given, the message names the first in the order --input,
        // --screenshot, --demo.
        if (options.InputFile || options.ScreenshotFile || options.Demo) {
            throw UsageError(
                std::string("--scenario plays its own steps and takes its own pictures: not with ") +
                (options.InputFile        ? "--input"
                 : options.ScreenshotFile ? "--screenshot"
                                          : "--demo"));
        }
    } else if (options.PicturesDir) {
        throw UsageError("--screenshot-dir needs --scenario FILE");
    }
    // Without --frames there is no last frame to compare with. The last frame itself is allowed:
    // with --frames 30, frame 30 passes and 31 is refused.
    if (options.Frames) {
        if (options.ScreenshotFrame && *options.ScreenshotFrame > *options.Frames) {
            throw UsageError("--at-frame " + std::to_string(*options.ScreenshotFrame) +
                             " is never reached with --frames " + std::to_string(*options.Frames));
        }
        if (options.FocusLossFrame && *options.FocusLossFrame > *options.Frames) {
            throw UsageError("--focus-loss-at " + std::to_string(*options.FocusLossFrame) +
                             " is never reached with --frames " + std::to_string(*options.Frames));
        }
    }
    return options;
}

}  // namespace app
