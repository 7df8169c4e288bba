#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Image.h"

namespace engine {
class PlatformDriver;
}

namespace app::scenario {

// Plays a scenario's sessions in a running game: each frame, in the input poll, it checks the log lines
// that came since the previous frame against the session's expectations, then runs its steps, which may
// give that frame's pointer events. The first unmet expectation ends the scenario: the player asks the
// application to quit, and Failure() says what, where and when, with the last log lines. A session ends
// (the application is asked to quit) once its steps are done and its expectations are met.
class ScenarioPlayer {
public:
    // Screenshot steps write into `pictures`; without it they are skipped.
    ScenarioPlayer(const Scenario& scenario, std::optional<std::filesystem::path> pictures,
                   std::ostream& out);
    ~ScenarioPlayer();
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    const Scenario& Played() const { return _scenario; }

    // Starts session `index` (its log is watched from here on); `driver` draws the frames asked for.
    void BeginSession(std::size_t index, engine::PlatformDriver& driver);
    // The pointer events of `frame` (as Time::FrameCount() counts), in the input poll of that frame.
    void Poll(int frame, std::vector<engine::PointerEvent>& events);
    // After the session's last frame (`frames` were run): what is still unmet fails.
    void EndSession(int frames);

    bool Failed() const { return _failure.has_value(); }
    // "FILE:LINE: what (frame F); last log: ..." of the first unmet expectation.
    const std::string& Failure() const { return *_failure; }

private:
    struct LogLine {
        int Frame = 0;
        std::string Text;
    };
    class Sink;
    enum class Progress { Running, Done };

    void Fail(const Origin& where, const std::string& what, int frame);
    void CheckLog(int frame);
    Progress RunStep(const Step& step, int frame, std::vector<engine::PointerEvent>& events);
    Progress RunPointer(const Step& step, int t, std::vector<engine::PointerEvent>& events);
    bool ConditionMet(const Step& step);
    bool Clickable(const std::string& target);
    // Why a clickable or screen wait is not met, for its failure: " (a tap at X,Y meets ...)".
    static std::string Why(const Step& step);
    Progress RunLoop(const Step& step, int frame, std::vector<engine::PointerEvent>& events);
    bool LoggedSinceWait(const TextMatch& text);
    Progress RunScroll(const Step& step, int frame, std::vector<engine::PointerEvent>& events);
    Progress RunClose(const Step& step, int frame, std::vector<engine::PointerEvent>& events);
    // A dismissing tap in progress or begun: the steps wait meanwhile.
    bool Dismissing(int frame, std::vector<engine::PointerEvent>& events);
    std::optional<engine::Vector2> Resolve(const Point& point, const Step& step, int frame);
    void Press(engine::PointerEventType type, const engine::Vector2& at, int frame,
               std::vector<engine::PointerEvent>& events);
    // `rect`: x, y, width, height in pixels, origin bottom left.
    void Probe(const Step& step, const std::array<int, 4>& rect, const engine::Image& image, int frame);

    const Scenario& _scenario;
    std::optional<std::filesystem::path> _pictures;
    std::ostream& _out;
    std::shared_ptr<Sink> _sink;
    engine::PlatformDriver* _driver = nullptr;
    const Session* _session = nullptr;
    std::vector<LogLine> _log;
    std::size_t _checked = 0;
    std::size_t _waitCursor = 0;
    std::size_t _expectCursor = 0;
    std::size_t _nextExpected = 0;
    // Per expectation of the session: the frame of the first line that matched it, for `once`.
    std::vector<std::optional<int>> _firstMatch;
    std::size_t _nextStep = 0;
    int _stepStart = 0;
    std::optional<int> _stepsDone;
    engine::Vector2 _pointer;
    bool _pressed = false;
    engine::Vector2 _dragFrom;
    std::map<std::string, engine::Image> _captures;
    // The dismiss rules in force, and the frame a dismissing tap started (its target's step).
    std::vector<const Step*> _dismiss;
    const Step* _dismissing = nullptr;
    int _dismissStart = 0;
    // The phase of a close step: -1 not begun, 0 coming, 1 until clickable, 2 tapping, 3 until gone; and
    // the frame the phase began.
    int _closePhase = -1;
    int _closePhaseStart = 0;
    // A loop step's next body step and the frame that one began.
    std::size_t _loopNext = 0;
    int _loopStepStart = 0;
    // A scroll step's drag: its start frame (0 between drags) and its direction.
    int _scrollDragStart = 0;
    float _scrollDirection = 0.0f;
    std::optional<std::string> _failure;
    bool _quitAsked = false;
};

}  // namespace app::scenario
