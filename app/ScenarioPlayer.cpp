/*
 * Plays scripted sessions against a running application: log lines come in, pointer events,
 * captures and a verdict go out. A session runs from BeginSession through one Poll per frame to
 * EndSession. Poll moves the sink's lines into _log, checks them with CheckLog, lets Dismissing
 * take the frame if it must, and otherwise runs steps through RunStep until one is still running.
 * Steps keep no clock of their own: their time is the frame minus _stepStart, so code that delays
 * or nests steps works by shifting or swapping that field. Fail keeps the first failure and asks
 * the application to quit, after which Poll does nothing.
 */
#include "app/ScenarioPlayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>

#include "app/ScenarioTargets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ILogSink.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformDriver.h"

namespace app::scenario {

namespace {

constexpr std::size_t LAST_LINES = 5;
// How long a close button that came may take to take taps, and its modal to go once tapped.
constexpr int CLOSE_CLICKABLE_FRAMES = 600;
constexpr int CLOSE_GONE_FRAMES = 300;
// Frames between the Down and the Up of the taps made by close steps and dismiss rules; a tap step
// brings its own count in Frames.
constexpr int TAP_FRAMES = 2;
// A scroll drags the width's SCROLL_SHARE in SCROLL_FRAMES, then lets the camera settle.
constexpr float SCROLL_SHARE = 0.5f;
constexpr int SCROLL_FRAMES = 30;
constexpr int SCROLL_SETTLE_FRAMES = 30;
// A target is scrolled to once its screen point lies in the middle half of the width.
constexpr float SCROLL_MARGIN = 0.25f;
constexpr std::size_t LINE_WIDTH = 160;

// Makes a log text fit for the one-line failure message: line breaks and tabs become spaces, and
// anything beyond LINE_WIDTH chars is cut and marked, so a 200-char text comes out as 160 chars
// plus "...".
std::string Shortened(std::string_view text) {
    std::string line;
    for (const char c : text.substr(0, LINE_WIDTH)) {
        line += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    }
    return text.size() > LINE_WIDTH ? line + "..." : line;
}

}  // namespace

// Keeps the log's entries with the frame they came in; the player takes them each frame.
class ScenarioPlayer::Sink final : public engine::ILogSink {
public:
    // Stamps the entry with the frame last given to SetFrame: a line written after the poll of
    // frame 7 and before that of frame 8 carries 7. The text is copied into the line, and the lock
    // allows writing from another thread than the one that polls.
    void Write(const engine::LogEntry& entry) override {
        std::lock_guard lock(_mutex);
        _lines.push_back({_frame.load(), std::string(entry.message)});
    }
    void SetFrame(int frame) { _frame = frame; }
    // Appends in the order of arrival and empties the sink, so each line reaches the player's log
    // once.
    void TakeInto(std::vector<LogLine>& log) {
        std::lock_guard lock(_mutex);
        for (LogLine& line : _lines) {
            log.push_back(std::move(line));
        }
        _lines.clear();
    }

private:
    std::mutex _mutex;
    std::vector<LogLine> _lines;
    std::atomic<int> _frame{0};
};

// The scenario is held by reference, and steps and sessions are later pointed to inside it, so it
// must outlive the player and stay unchanged. The same goes for the output stream.
ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, std::optional<std::filesystem::path> pictures,
                               std::ostream& out)
    : _scenario(scenario), _pictures(std::move(pictures)), _out(out), _sink(std::make_shared<Sink>()) {
    engine::Log::AddSink(_sink);
}

ScenarioPlayer::~ScenarioPlayer() {
    engine::Log::RemoveSink(_sink);
}

// Resets what belongs to one session. Lines still in the sink are taken first and then dropped
// with the old log, so they cannot meet or break the new session's expectations; the line logged
// at the end comes after that and does count. An index out of range throws.
void ScenarioPlayer::BeginSession(std::size_t index, engine::PlatformDriver& driver) {
    _sink->TakeInto(_log);
    _driver = &driver;
    _session = &_scenario.Sessions.at(index);
    _log.clear();
    // Three cursors walk the same log independently: _checked for the never and once rules,
    // _waitCursor for steps that wait for a line, _expectCursor for the ordered expectations.
    // Clearing the log without resetting them would skip new lines.
    _checked = _waitCursor = _expectCursor = _nextExpected = _nextStep = 0;
    _firstMatch.assign(_session->Expected.size(), std::nullopt);
    // The first step's clock reads 0 in frame 1, which is the frame where steps that act at t == 0
    // give their first event.
    _stepStart = 1;
    _stepsDone.reset();
    _pointer = engine::Vector2();
    _pressed = false;
    // Captures stay from one session to the next: a restart is compared with what came before it.
    _dismiss.clear();
    _dismissing = nullptr;
    _closePhase = -1;
    _quitAsked = false;
    engine::Log::Info("Scenario: session " + std::to_string(index + 1) + " of " +
                      std::to_string(_scenario.Sessions.size()) + " (" + _session->File + ")");
}

// Only the first failure is kept, since later ones are often just its consequences. Callers still
// have to return by themselves: this records the message and asks to quit, but does not stop the
// step that called it.
void ScenarioPlayer::Fail(const Origin& where, const std::string& what, int frame) {
    if (_failure) {
        return;
    }
    std::string message = where.Text() + ": " + what + " (frame " + std::to_string(frame) + ")";
    const std::size_t first = _log.size() > LAST_LINES ? _log.size() - LAST_LINES : 0;
    if (first < _log.size()) {
        message += "; last log:";
        for (std::size_t i = first; i < _log.size(); ++i) {
            message +=
                (i == first ? " [" : " | [") + std::to_string(_log[i].Frame) + "] " + Shortened(_log[i].Text);
        }
    }
    _failure = std::move(message);
    engine::Application::Quit();
    _quitAsked = true;
}

// Goes over the new lines twice: first each line against the never and once rules, then the
// ordered expectations with a cursor of their own. Deadlines come last, when the lines at hand
// have had their chance to match.
void ScenarioPlayer::CheckLog(int frame) {
    _sink->TakeInto(_log);
    for (; _checked < _log.size(); ++_checked) {
        const LogLine& line = _log[_checked];
        for (const Expectation& never : _session->Never) {
            if (never.Text.Matches(line.Text)) {
                Fail(never.Where,
                     "never " + never.Text.Describe() + ": came at frame " + std::to_string(line.Frame),
                     frame);
                return;
            }
        }
        // A once rule counts matches over the whole session, whether or not its turn in the order
        // has come. The second matching line fails it, even if the expectation itself was met long
        // ago.
        for (std::size_t i = 0; i < _session->Expected.size(); ++i) {
            const Expectation& once = _session->Expected[i];
            if (!once.Once || !once.Text.Matches(line.Text)) {
                continue;
            }
            if (_firstMatch[i]) {
                Fail(once.Where,
                     "expect " + once.Text.Describe() + " once: came again at frame " +
                         std::to_string(line.Frame) + " (first at frame " + std::to_string(*_firstMatch[i]) +
                         ")",
                     frame);
                return;
            }
            _firstMatch[i] = line.Frame;
        }
    }
    // The expected lines in order, each after the one before.
    while (_nextExpected < _session->Expected.size() && _expectCursor < _log.size()) {
        // Each line is used up by the one expectation that is next, match or not. With A then B
        // expected and the log B, A, the B is passed over, A matches, and another B is still
        // needed.
        const Expectation& next = _session->Expected[_nextExpected];
        const LogLine& line = _log[_expectCursor++];
        if (next.Text.Matches(line.Text)) {
            // The deadline is compared with the frame the line came in, not with the current one,
            // as the line may be read a frame later.
            if (next.By && line.Frame > *next.By) {
                Fail(next.Where,
                     "expect " + next.Text.Describe() + " by " + std::to_string(*next.By) +
                         ": came only at frame " + std::to_string(line.Frame),
                     frame);
                return;
            }
            ++_nextExpected;
        }
    }
    if (_nextExpected < _session->Expected.size()) {
        const Expectation& next = _session->Expected[_nextExpected];
        // Every line of frame - 1 is in: a deadline of frame - 1 has passed.
        const bool late = next.By ? frame - 1 >= *next.By : _stepsDone.has_value();
        if (late) {
            const std::string after =
                _nextExpected > 0 ? " after " + _session->Expected[_nextExpected - 1].Text.Describe() : "";
            Fail(next.Where,
                 "expect " + next.Text.Describe() +
                     (next.By ? " by " + std::to_string(*next.By) : " by the end of the steps") +
                     ": not logged" + after,
                 frame);
        }
    }
}

// The order matters: the log is checked before any step acts, so a failure stops the script before
// it sends more events. A dismissing tap then takes the whole frame. Steps that end at once let
// the next one start in the same frame, with its clock at 0.
void ScenarioPlayer::Poll(int frame, std::vector<engine::PointerEvent>& events) {
    if (_session == nullptr || _quitAsked) {
        return;
    }
    // Set before anything below can log, so that lines written by the steps carry this frame;
    // lines already in the sink keep the frame they came in.
    _sink->SetFrame(frame);
    CheckLog(frame);
    if (!_failure && Dismissing(frame, events)) {
        return;
    }
    while (!_failure && _nextStep < _session->Steps.size()) {
        const Step& step = _session->Steps[_nextStep];
        if (RunStep(step, frame, events) == Progress::Running) {
            break;
        }
        // The next step begins in this same frame, and the close phase is cleared so that a
        // following close step starts from its beginning.
        ++_nextStep;
        _stepStart = frame;
        _closePhase = -1;
    }
    if (_failure) {
        return;
    }
    // Checks again at once, because the end of the steps is the deadline of expectations without a
    // frame of their own. This also takes in lines the last steps have just logged.
    if (_nextStep == _session->Steps.size() && !_stepsDone) {
        _stepsDone = frame;
        CheckLog(frame);
    }
    if (!_failure && _stepsDone && _nextExpected == _session->Expected.size()) {
        engine::Application::Quit();
        _quitAsked = true;
    }
}

// Fails a session that ended without the player having asked for it, for instance when the
// application quit by itself. The remaining lines are taken first so that the failure can quote
// them.
void ScenarioPlayer::EndSession(int frames) {
    if (_session == nullptr) {
        return;
    }
    _sink->TakeInto(_log);
    if (!_failure && !_quitAsked) {
        // Blames the step that was under way, else the expectation still awaited, else the
        // session's file as a whole.
        const Origin where = _nextStep < _session->Steps.size() ? _session->Steps[_nextStep].Where
                             : _nextExpected < _session->Expected.size()
                                 ? _session->Expected[_nextExpected].Where
                                 : Origin{_session->File, 0};
        Fail(where, "the run ended after " + std::to_string(frames) + " frames, before the scenario did",
             frames);
    }
    _session = nullptr;
    _driver = nullptr;
}

// Without a target, X and Y are the position itself; with one, they are an offset from its screen
// point: a target at 400,300 with 10,-5 gives 410,295. An empty result means that the failure is
// already recorded, so callers just send no event.
std::optional<engine::Vector2> ScenarioPlayer::Resolve(const Point& point, const Step& step, int frame) {
    if (!point.IsTarget()) {
        return engine::Vector2(point.X, point.Y);
    }
    engine::GameObject* object = Targets::Find(point.Target);
    if (object == nullptr) {
        Fail(step.Where, step.Source + ": no active object " + point.Target, frame);
        return std::nullopt;
    }
    const auto screen = Targets::ScreenPoint(*object);
    if (!screen) {
        Fail(step.Where, step.Source + ": " + point.Target + " is behind the camera, or there is none",
             frame);
        return std::nullopt;
    }
    return engine::Vector2(screen->x + point.X, screen->y + point.Y);
}

// The pointer events of all steps go through here, which keeps _pointer at the last position sent.
// The Up events rely on that to be released where the pointer was, even if the target has moved or
// gone since.
void ScenarioPlayer::Press(engine::PointerEventType type, const engine::Vector2& at, int frame,
                           std::vector<engine::PointerEvent>& events) {
    events.push_back({frame, type, at.x, at.y});
    _pointer = at;
    // A Down presses, a Move leaves the state as it was, and any other type releases. A Move
    // without a Down before it thus does not count as pressed.
    _pressed = type == engine::PointerEventType::Down || (_pressed && type == engine::PointerEventType::Move);
}

// Returns true while a dismissing tap takes the frame, in which case Poll runs no step. Rules are
// tried in the order their steps ran, and the first with a clickable target wins.
bool ScenarioPlayer::Dismissing(int frame, std::vector<engine::PointerEvent>& events) {
    if (_dismissing == nullptr) {
        // No tap starts while the pointer is down, as a second Down would break into a tap or drag
        // under way, nor once the steps are done.
        if (_pressed || _dismiss.empty() || _nextStep >= _session->Steps.size()) {
            return false;
        }
        for (const Step* rule : _dismiss) {
            if (Clickable(rule->Target)) {
                _dismissing = rule;
                _dismissStart = frame;
                break;
            }
        }
        if (_dismissing == nullptr) {
            return false;
        }
    }
    // The steps' clocks stand still meanwhile.
    ++_stepStart;
    // Moving the start along with the frame keeps the elapsed time the same. A wait begun at frame
    // 10 is due to run with t = 5 at frame 15; a tap in frames 15 to 17 moves its start to 13, and
    // at frame 18 it goes on with t = 5.
    ++_closePhaseStart;
    const int t = frame - _dismissStart;
    if (t == 0) {
        if (const auto at = Resolve(Point{_dismissing->Target, 0.0f, 0.0f}, *_dismissing, frame)) {
            engine::Log::Info("Scenario: " + _dismissing->Target + " tapped (dismiss, " +
                              _dismissing->Where.Text() + ")");
            Press(engine::PointerEventType::Down, *at, frame, events);
        }
    } else if (t == TAP_FRAMES) {
        Press(engine::PointerEventType::Up, _pointer, frame, events);
    } else if (t > TAP_FRAMES) {
        _dismissing = nullptr;
        // This frame goes back to the steps, so the shift made for it above is undone.
        --_stepStart;
        --_closePhaseStart;
        return false;
    }
    return true;
}

// Repeats whole drags until the target's screen point lies in the middle half, looking at it anew
// after each one. The height of the drag is taken from Rect[1].
ScenarioPlayer::Progress ScenarioPlayer::RunScroll(const Step& step, int frame,
                                                   std::vector<engine::PointerEvent>& events) {
    const int t = frame - _stepStart;
    if (t == 0) {
        _scrollDragStart = 0;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float row = static_cast<float>(step.Rect[1]);
    if (_scrollDragStart == 0) {
        engine::GameObject* object = Targets::Find(step.Target);
        const auto point = object ? Targets::ScreenPoint(*object) : std::nullopt;
        // For a width of 1000, x from 250 to 750 ends the step, without any drag if the target is
        // there from the start.
        if (point && point->x >= width * SCROLL_MARGIN && point->x <= width * (1.0f - SCROLL_MARGIN)) {
            return Progress::Done;
        }
        // The limit is looked at only between drags, so a drag under way is finished and released
        // first and the step may run somewhat longer than Frames.
        if (t >= step.Frames) {
            Fail(step.Where,
                 step.Source + ": " + (object ? "not in the middle of the screen" : "no active object") +
                     " within " + std::to_string(step.Frames) + " frames",
                 frame);
            return Progress::Done;
        }
        if (!point) {
            return Progress::Running;
        }
        // The street follows the finger: a target to the right comes in with a drag to the left.
        _scrollDirection = point->x > width * 0.5f ? -1.0f : 1.0f;
        _scrollDragStart = frame;
    }
    const int d = frame - _scrollDragStart;
    // The drag is centred on the screen. With a width of 1000 and a target at x = 900 the
    // direction is -1, so it runs from 750 to 250.
    const float from = width * 0.5f - _scrollDirection * width * SCROLL_SHARE * 0.5f;
    if (d == 0) {
        Press(engine::PointerEventType::Down, {from, row}, frame, events);
    } else if (d <= SCROLL_FRAMES) {
        const float share = static_cast<float>(d) / SCROLL_FRAMES;
        Press(engine::PointerEventType::Move, {from + _scrollDirection * width * SCROLL_SHARE * share, row},
              frame, events);
    } else if (d == SCROLL_FRAMES + 1) {
        Press(engine::PointerEventType::Up, _pointer, frame, events);
    } else if (d > SCROLL_FRAMES + 1 + SCROLL_SETTLE_FRAMES) {
        // Down at d = 0, moves at 1 to 30, up at 31, still until 61; at 62 the drag is over, and
        // the next frame looks for the target again.
        _scrollDragStart = 0;
    }
    return Progress::Running;
}

// Looks the target up again at the moment of failure, so it tells what is on the screen then. The
// other conditions have nothing to add and give an empty text.
std::string ScenarioPlayer::Why(const Step& step) {
    if (step.Until != Condition::Clickable && step.Until != Condition::Screen &&
        step.Until != Condition::Text) {
        return "";
    }
    engine::GameObject* object = Targets::Find(step.Target);
    if (object == nullptr) {
        return " (no active object " + step.Target + ")";
    }
    if (step.Until == Condition::Text) {
        const auto text = Targets::ShownText(*object);
        return text ? " (it shows \"" + *text + "\")" : " (it has no UI text)";
    }
    const auto point = Targets::ScreenPoint(*object);
    if (!point) {
        return " (behind the camera)";
    }
    return " (a tap at " + std::to_string(static_cast<int>(point->x)) + "," +
           std::to_string(static_cast<int>(point->y)) + " meets " + Targets::Hit(*point) + ")";
}

// A missing target, or one without a screen point, counts as not clickable rather than as a
// failure, so that waits can simply ask again in the next frame.
bool ScenarioPlayer::Clickable(const std::string& target) {
    engine::GameObject* object = Targets::Find(target);
    if (object == nullptr) {
        return false;
    }
    const auto point = Targets::ScreenPoint(*object);
    return point && Targets::Reaches(*object, *point);
}

// A small state machine whose phases each have their own clock and limit. Only a target that never
// comes ends the step quietly; one that came must take the tap and go.
ScenarioPlayer::Progress ScenarioPlayer::RunClose(const Step& step, int frame,
                                                  std::vector<engine::PointerEvent>& events) {
    if (_closePhase < 0) {
        _closePhase = 0;
        _closePhaseStart = frame;
    }
    const int t = frame - _closePhaseStart;
    const auto next = [&] {
        ++_closePhase;
        _closePhaseStart = frame;
    };
    const std::string button = step.Target + "/" + step.Name;
    switch (_closePhase) {
        case 0:
            if (Targets::Find(step.Target) != nullptr) {
                next();
                // Runs the next phase in this same frame, with its clock at 0. Its Down thus goes
                // out in the frame in which the button was found clickable.
                return RunClose(step, frame, events);
            }
            // Not come: nothing to close.
            return t >= step.Frames ? Progress::Done : Progress::Running;
        case 1:
            if (Clickable(button)) {
                next();
                return RunClose(step, frame, events);
            }
            if (t >= CLOSE_CLICKABLE_FRAMES) {
                Fail(step.Where,
                     step.Source + ": came, but " + button + " took no taps within " +
                         std::to_string(CLOSE_CLICKABLE_FRAMES) + " frames",
                     frame);
                return Progress::Done;
            }
            return Progress::Running;
        case 2:
            if (t == 0) {
                if (const auto at = Resolve(Point{button, 0.0f, 0.0f}, step, frame)) {
                    Press(engine::PointerEventType::Down, *at, frame, events);
                }
            } else if (t == TAP_FRAMES) {
                Press(engine::PointerEventType::Up, _pointer, frame, events);
                next();
            }
            return Progress::Running;
        // The clock of this phase starts at the frame of the Up, and the target is first looked
        // for in the frame after it.
        default:
            if (Targets::Find(step.Target) == nullptr) {
                return Progress::Done;
            }
            if (t >= CLOSE_GONE_FRAMES) {
                Fail(step.Where,
                     step.Source + ": still there " + std::to_string(CLOSE_GONE_FRAMES) +
                         " frames after the tap on " + button,
                     frame);
                return Progress::Done;
            }
            return Progress::Running;
    }
}

// A match uses up the line and those before it, so two waits for the same text need two lines.
// Lines logged before the wait began count too, if they came after the last match. Without a match
// the cursor stays where it is.
bool ScenarioPlayer::LoggedSinceWait(const TextMatch& text) {
    for (std::size_t i = _waitCursor; i < _log.size(); ++i) {
        if (text.Matches(_log[i].Text)) {
            _waitCursor = i + 1;
            return true;
        }
    }
    return false;
}

// Runs the body's steps round and round until the awaited line is logged. The body must hold at
// least one step, as it is indexed and its size is divided by.
ScenarioPlayer::Progress ScenarioPlayer::RunLoop(const Step& step, int frame,
                                                 std::vector<engine::PointerEvent>& events) {
    const int t = frame - _stepStart;
    if (t == 0) {
        _loopNext = 0;
        _loopStepStart = frame;
    }
    // Each body step may end at once: one round of them at most in a frame.
    for (std::size_t ran = 0; ran <= step.Body.size(); ++ran) {
        // The end and the limit are looked at only where a body step is about to begin and the
        // pointer is up. The loop therefore does not leave a tap or drag half done.
        if (_loopStepStart == frame && !_pressed) {
            if (LoggedSinceWait(step.Text)) {
                return Progress::Done;
            }
            if (t >= step.Frames) {
                Fail(step.Where,
                     step.Source + ": " + step.Text.Describe() + " not logged within " +
                         std::to_string(step.Frames) + " frames",
                     frame);
                return Progress::Done;
            }
        }
        const Step& next = step.Body[_loopNext];
        // RunStep measures time from _stepStart, so the body step's start is put there for the
        // call and the loop's own is put back afterwards. Without the second swap the loop would
        // lose its time limit.
        std::swap(_stepStart, _loopStepStart);
        const Progress progress = RunStep(next, frame, events);
        std::swap(_stepStart, _loopStepStart);
        if (progress == Progress::Running || _failure) {
            return Progress::Running;
        }
        _loopNext = (_loopNext + 1) % step.Body.size();
        _loopStepStart = frame;
        _closePhase = -1;
    }
    return Progress::Running;
}

// Asking for a log line has a side effect: a match moves _waitCursor. The other conditions only
// look at the present state and may be asked any number of times.
bool ScenarioPlayer::ConditionMet(const Step& step) {
    if (step.Until == Condition::Log) {
        return LoggedSinceWait(step.Text);
    }
    const engine::GameObject* object = step.Until == Condition::Appears || step.Until == Condition::Gone
                                           ? Targets::Find(step.Target)
                                           : nullptr;
    switch (step.Until) {
        case Condition::Appears:
            return object != nullptr;
        case Condition::Gone:
            return object == nullptr;
        case Condition::Clickable:
        case Condition::Screen:
            return Clickable(step.Target);
        case Condition::Text: {
            const engine::GameObject* shown = Targets::Find(step.Target);
            const auto text = shown ? Targets::ShownText(*shown) : std::nullopt;
            return text && step.Text.Matches(*text);
        }
        case Condition::Log:
            break;
    }
    return false;
}

// Called once a frame while a step is running, with t = 0 in its first frame. A step that returns
// Done gives the rest of the frame to the next one, which is why steps that send events return
// Done only in a frame where they send none.
ScenarioPlayer::Progress ScenarioPlayer::RunStep(const Step& step, int frame,
                                                 std::vector<engine::PointerEvent>& events) {
    const int t = frame - _stepStart;
    switch (step.Kind) {
        case StepKind::Wait:
            return t >= step.Frames ? Progress::Done : Progress::Running;
        case StepKind::At:
            // Here Frames is an absolute frame number, not a duration: 100 ends the step at frame
            // 100, and reaching the step at 101 fails.
            if (frame > step.Frames) {
                Fail(step.Where,
                     step.Source + ": frame " + std::to_string(step.Frames) + " had passed already", frame);
            }
            return frame >= step.Frames ? Progress::Done : Progress::Running;
        case StepKind::WaitUntil:
            if (ConditionMet(step)) {
                return Progress::Done;
            }
            // Tested after the condition, so one that comes true in the very last frame still
            // passes.
            if (t >= step.Frames) {
                Fail(step.Where,
                     step.Source + ": not met within " + std::to_string(step.Frames) + " frames" + Why(step),
                     frame);
                return Progress::Done;
            }
            return Progress::Running;
        case StepKind::Screenshot:
        case StepKind::Capture:
        case StepKind::Probe: {
            // The capture is asked for at t = 0 and the step ends a frame later, so the steps
            // after it act in a later frame than the one captured.
            if (t > 0) {
                return Progress::Done;
            }
            if (step.Kind == StepKind::Screenshot && !_pictures) {
                return Progress::Done;
            }
            // Checked before scheduling, because Probe later reads the capture by its name and
            // counts on finding it.
            if (step.Kind == StepKind::Probe && !step.Name.empty() && !_captures.contains(step.Name)) {
                Fail(step.Where, step.Source + ": no capture named " + step.Name + " was taken before",
                     frame);
                return Progress::Done;
            }
            std::array<int, 4> rect{step.Rect[0], step.Rect[1], step.Rect[2], step.Rect[3]};
            if (step.Kind == StepKind::Probe && !step.Target.empty()) {
                const auto centre = Resolve(Point{step.Target, 0.0f, 0.0f}, step, frame);
                if (!centre) {
                    return Progress::Done;
                }
                // The target replaces the rectangle's position and leaves its size: a width of 40
                // around x = 100 starts at 80.
                rect[0] = static_cast<int>(std::lround(centre->x - static_cast<float>(rect[2]) * 0.5f));
                rect[1] = static_cast<int>(std::lround(centre->y - static_cast<float>(rect[3]) * 0.5f));
            }
            // The callback keeps the player and the step by reference, so both must still exist
            // when the driver calls it; the rectangle and the frame are copied.
            _driver->ScheduleCapture(frame, [this, &step, rect, frame](const engine::Image& image) {
                if (step.Kind == StepKind::Capture) {
                    _captures[step.Name] = image;
                } else if (step.Kind == StepKind::Probe) {
                    Probe(step, rect, image, frame);
                } else {
                    // A picture that cannot be written becomes a failure of the scenario instead
                    // of an exception thrown into the driver.
                    try {
                        image.SavePng(*_pictures / step.Name);
                    } catch (const std::exception& e) {
                        Fail(step.Where, step.Source + ": " + e.what(), frame);
                    }
                }
            });
            return Progress::Running;
        }
        case StepKind::Close:
            return RunClose(step, frame, events);
        case StepKind::Scroll:
            return RunScroll(step, frame, events);
        case StepKind::Loop:
            return RunLoop(step, frame, events);
        case StepKind::Dismiss:
            // Only puts the rule in force for the rest of the session; the tapping is done by
            // Dismissing from the next poll on.
            _dismiss.push_back(&step);
            return Progress::Done;
        case StepKind::Dump: {
            engine::GameObject* root = nullptr;
            if (!step.Target.empty() && (root = Targets::Find(step.Target)) == nullptr) {
                Fail(step.Where, step.Source + ": no active object " + step.Target, frame);
                return Progress::Done;
            }
            _out << "--- " << step.Where.Text() << ", frame " << frame << "\n" << Targets::Dump(root);
            return Progress::Done;
        }
        default:
            return RunPointer(step, t, events);
    }
}

ScenarioPlayer::Progress ScenarioPlayer::RunPointer(const Step& step, int t,
                                                    std::vector<engine::PointerEvent>& events) {
    using engine::PointerEventType;
    // Gives back the current frame, because t was measured from this same _stepStart.
    const int frame = _stepStart + t;
    switch (step.Kind) {
        case StepKind::Tap:
            if (t == 0) {
                if (const auto at = Resolve(step.From, step, frame)) {
                    Press(PointerEventType::Down, *at, frame, events);
                }
            } else if (t == step.Frames) {
                // With Frames = 3 the Down comes at t = 0, the Up at 3 and the end at 4, so the
                // next step's events fall in a later frame than the Up.
                Press(PointerEventType::Up, _pointer, frame, events);
            }
            return t > step.Frames ? Progress::Done : Progress::Running;
        case StepKind::Down:
            if (t == 0) {
                if (const auto at = Resolve(step.From, step, frame)) {
                    Press(PointerEventType::Down, *at, frame, events);
                }
                return Progress::Running;
            }
            return Progress::Done;
        case StepKind::Up:
            if (t == 0) {
                Press(PointerEventType::Up, _pointer, frame, events);
                return Progress::Running;
            }
            return Progress::Done;
        case StepKind::Move:
            if (t == 0) {
                _dragFrom = _pointer;
            }
            if (t < step.Frames) {
                // The goal is resolved anew in each frame, so the pointer follows a moving target.
                // With Frames = 4 the shares are 0.25, 0.5, 0.75 and 1: the last move lands on the
                // goal.
                if (const auto to = Resolve(step.From, step, frame)) {
                    const float share = static_cast<float>(t + 1) / static_cast<float>(step.Frames);
                    Press(PointerEventType::Move, engine::Vector2::LerpUnclamped(_dragFrom, *to, share),
                          frame, events);
                }
                return Progress::Running;
            }
            return Progress::Done;
        case StepKind::Drag: {
            // Down, `Pause` frames still, `Frames` frames of moving, `Pause` frames still, up.
            const int moveEnd = step.Pause + step.Frames;
            // With Pause = 2 and Frames = 4: down at 0, moves at 3 to 6, up at 9, done at 10.
            const int up = moveEnd + step.Pause + 1;
            if (t == 0) {
                if (const auto at = Resolve(step.From, step, frame)) {
                    _dragFrom = *at;
                    Press(PointerEventType::Down, *at, frame, events);
                }
            } else if (t > step.Pause && t <= moveEnd) {
                // An offset counts from the point where the Down was sent; a target is looked up
                // again for each move.
                const auto to = step.ToIsOffset
                                    ? std::optional(_dragFrom + engine::Vector2(step.To.X, step.To.Y))
                                    : Resolve(step.To, step, frame);
                if (to) {
                    const float share = static_cast<float>(t - step.Pause) / static_cast<float>(step.Frames);
                    Press(PointerEventType::Move, engine::Vector2::LerpUnclamped(_dragFrom, *to, share),
                          frame, events);
                }
            } else if (t == up) {
                Press(PointerEventType::Up, _pointer, frame, events);
            }
            return t > up ? Progress::Done : Progress::Running;
        }
        default:
            return Progress::Done;
    }
}

void ScenarioPlayer::Probe(const Step& step, const std::array<int, 4>& rect, const engine::Image& image,
                           int frame) {
    // Only the part inside the image is measured: x = -10 with a width of 30 covers columns 0 to
    // 19. It fails only if nothing is left, which also keeps the pixel count below above zero.
    const int x0 = std::max(rect[0], 0);
    const int y0 = std::max(rect[1], 0);
    const int x1 = std::min(rect[0] + rect[2], image.Width());
    const int y1 = std::min(rect[1] + rect[3], image.Height());
    if (x0 >= x1 || y0 >= y1) {
        Fail(step.Where, step.Source + ": the rectangle is off the screen", frame);
        return;
    }
    const engine::Image* before = nullptr;
    if (!step.Name.empty()) {
        before = &_captures.at(step.Name);
        // Both images are read at the same coordinates, so they must have the same size.
        if (before->Width() != image.Width() || before->Height() != image.Height()) {
            Fail(step.Where, step.Source + ": the capture " + step.Name + " has another size", frame);
            return;
        }
    }
    double sum[3] = {0, 0, 0};
    double difference = 0;
    for (int y = y0; y < y1; ++y) {
        // Rows of the picture run from the top; the probe's from the bottom.
        const int row = image.Height() - 1 - y;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t pixel = image.PixelAt(x, row);
            const std::uint32_t old = before ? before->PixelAt(x, row) : 0;
            for (int c = 0; c < 3; ++c) {
                // Gives shifts of 24, 16 and 8, the three upper bytes of the pixel; the lowest
                // byte is left out.
                const int shift = 24 - 8 * c;
                const int value = static_cast<int>((pixel >> shift) & 0xff);
                sum[c] += value;
                // Absolute values are summed per channel, so changes in opposite directions do not
                // cancel out: two pixels that swap 0 and 255 keep their mean but differ by 255
                // each.
                difference += std::abs(value - static_cast<int>((old >> shift) & 0xff));
            }
        }
    }
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    int mean[3];
    for (int c = 0; c < 3; ++c) {
        mean[c] = static_cast<int>(std::lround(sum[c] / count));
    }
    const std::string seen = "mean colour " + std::to_string(mean[0]) + "," + std::to_string(mean[1]) + "," +
                             std::to_string(mean[2]);
    if (before) {
        const double meanDifference = difference / (count * 3.0);
        const std::string measured = " (mean difference " +
                                     std::to_string(static_cast<int>(std::lround(meanDifference))) + ", " +
                                     seen + ")";
        // The tolerance itself counts as different in both cases. The unrounded value is compared
        // while the message shows a rounded one: 2.6 passes as the same under a tolerance of 3,
        // though it would print as 3.
        if (!step.Same && meanDifference < step.Tolerance) {
            Fail(step.Where, step.Source + ": the same as " + step.Name + measured, frame);
        } else if (step.Same && meanDifference >= step.Tolerance) {
            Fail(step.Where, step.Source + ": not the same as " + step.Name + measured, frame);
        }
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Here the tolerance is included, and the rounded mean is compared: a colour of 200 with a
        // tolerance of 5 accepts 195 to 205 in that channel.
        if (std::abs(mean[c] - step.Colour[c]) > step.Tolerance) {
            Fail(step.Where, step.Source + ": " + seen, frame);
            return;
        }
    }
}

}  // namespace app::scenario
