/*
 * Suspended waits are kept as pointers to their nodes in three lists, one each for the Update
 * point, the end of the frame and the physics step, and passes over these lists resume the
 * coroutines. A node leaves when a pass, Remove or CancelAll nulls its slot and clears its
 * scheduler pointer. The emptied slots are counted and squeezed out later, so indexes stay valid
 * while resumed routines add or withdraw waits. BeginFrame has to run before Update in a frame,
 * because it advances the frame number and the times that Update compares with.
 */
#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/core/RuntimeShutdown.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Absorbs rounding in the summed frame times. Three frames of 0.1f add up to about 0.3000000045,
// just below 0.3f (about 0.3000000119), so without it a 0.3f delay would take a fourth frame.
constexpr double TIME_TOLERANCE = 1e-5;
// Before the input poll, so that waits started by input handlers belong to the new frame.
constexpr int BEGIN_FRAME_ORDER = 0;

TaskScheduler* g_scope = nullptr;

// The scheduler of the current Runtime, made on first use and hooked onto its player loop.
TaskScheduler* RuntimeScheduler() {
    // Each hook holds keepAlive beside the bare reference to s, since a reference alone would not
    // keep its target alive. A null result means that Current() has no scheduler to offer.
    return RuntimeLocal<TaskScheduler>(
        [](PlayerLoop& loop, TaskScheduler& s, const std::shared_ptr<void>& keepAlive) {
            loop.Add(LoopPhase::Initialization, BEGIN_FRAME_ORDER,
                     [&s, keepAlive] { s.BeginFrame(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
            loop.Add(LoopPhase::FixedUpdate, LoopOrder::TasksPhysicsStep, [&s, keepAlive] { s.FixedStep(); });
            loop.Add(LoopPhase::Update, LoopOrder::TaskContinuations, [&s, keepAlive] { s.Update(); });
            loop.Add(LoopPhase::EndOfFrame, LoopOrder::TasksEndOfFrame, [&s, keepAlive] { s.EndOfFrame(); });
            AddShutdownStartHook(Runtime::Current(), [&s, keepAlive] { s.CancelAll(); });
            AddShutdownHook(Runtime::Current(), [&s, keepAlive] { s.CancelAll(); });  // made during it
        });
}

double DefaultRealtime() {
    return Clock::MonotonicSeconds();
}

}  // namespace

using async_detail::WaitNode;

// A pass compacts its list when it ends, so passes must not nest.
class TaskScheduler::PassGuard {
public:
    explicit PassGuard(bool& flag) : _flag(flag) {
        // Throwing from the constructor means the destructor does not run, so the flag stays set
        // for the outer pass, which still needs it.
        if (_flag)
            throw std::logic_error("TaskScheduler passes must not run inside one another");
        _flag = true;
    }
    ~PassGuard() { _flag = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    bool& _flag;
};

TaskScheduler::TaskScheduler() = default;

// CancelAll comes first, while the lists still exist, because the routines it resumes may call
// back into Add and Remove.
TaskScheduler::~TaskScheduler() {
    CancelAll();
    for (List* list : {&_update, &_endOfFrame, &_fixed}) {
        for (WaitNode* node : *list) {
            if (node)
                node->scheduler = nullptr;
        }
    }
}

void TaskScheduler::CancelAll() {
    _closed = true;
    // Waits the unwinding routines start come here (and are refused), whichever scheduler is current.
    const Scope closing(*this);
    // Waits started while the routines unwind are cancelled at once (Add refuses them), so the lists only
    // shrink. One node at a time: resuming one routine may cancel (and so withdraw) another's wait.
    for (auto [list, holes] : {std::pair{&_update, &_updateHoles}, std::pair{&_endOfFrame, &_endHoles},
                               std::pair{&_fixed, &_fixedHoles}}) {
        // The size is read again on each turn: a resumed routine may itself call CancelAll, which
        // empties and shrinks the list under this loop.
        for (std::size_t i = 0; i < list->size(); ++i) {
            WaitNode* node = (*list)[i];
            if (!node)
                continue;
            (*list)[i] = nullptr;
            ++*holes;
            // The node is fully detached and marked before the resume, and not touched after it,
            // since the routine may have moved on and ended the node's life.
            node->scheduler = nullptr;
            node->canceled = true;
            if (node->handle)
                node->handle.resume();
        }
        // When a routine calls this from inside a pass, shrinking the list would break the index
        // loop of that pass, which compacts its list itself when it ends.
        if (!_inPass)
            Compact(*list, *holes);
    }
}

TaskScheduler::Scope::Scope(TaskScheduler& scheduler) : _previous(g_scope) {
    g_scope = &scheduler;
}

// Scopes form a stack, so they must be destroyed in the reverse order of their creation.
TaskScheduler::Scope::~Scope() {
    g_scope = _previous;
}

TaskScheduler& TaskScheduler::Current() {
    if (g_scope)
        return *g_scope;
    if (TaskScheduler* s = RuntimeScheduler())
        return *s;
    throw std::logic_error("no TaskScheduler: waits need a Runtime or a TaskScheduler::Scope");
}

void TaskScheduler::SetRealtimeSource(std::function<double()> secondsNow) {
    _realtime = std::move(secondsNow);
}

double TaskScheduler::RealtimeNow() const {
    return _realtime ? _realtime() : DefaultRealtime();
}

// Emptied slots do not count: 5 slots of which 2 are empty give 3 pending waits, even in the
// middle of a pass.
std::size_t TaskScheduler::PendingCount() const {
    return _update.size() - _updateHoles + _endOfFrame.size() - _endHoles + _fixed.size() - _fixedHoles;
}

TaskScheduler::List& TaskScheduler::ListOf(const WaitNode& node) {
    switch (node.kind) {
        case WaitNode::Kind::EndOfFrame:
            return _endOfFrame;
        case WaitNode::Kind::FixedStep:
            return _fixed;
        // Delays, frame counts and conditions share one list, which keeps their starting order
        // across kinds.
        default:
            return _update;
    }
}

bool TaskScheduler::Add(WaitNode& node) {
    if (_closed) {
        node.scheduler = nullptr;
        return false;
    }
    List& list = ListOf(node);
    node.scheduler = this;
    // Update skips nodes stamped with the current frame: one added in frame 4 is first checked in
    // frame 5.
    node.frame = _frame;
    node.slot = static_cast<std::uint32_t>(list.size());
    list.push_back(&node);
    return true;
}

void TaskScheduler::Remove(WaitNode& node) {
    // A node that was already resumed, withdrawn or refused has no scheduler, so removing it again
    // does nothing.
    if (node.scheduler != this)
        return;
    node.scheduler = nullptr;
    List& list = ListOf(node);
    if (node.slot < list.size() && list[node.slot] == &node) {
        // The slot is nulled and not erased, because a pass may be walking this list by index.
        list[node.slot] = nullptr;
        if (&list == &_update) {
            ++_updateHoles;
        } else if (&list == &_endOfFrame) {
            ++_endHoles;
        } else {
            ++_fixedHoles;
        }
    }
}

// Closes the gaps in place and keeps the order. With slots A, null, B, the node B moves from slot
// 2 to slot 1, and its stored slot must follow or Remove would miss it.
void TaskScheduler::Compact(List& list, std::size_t& holes) {
    if (holes == 0)
        return;
    std::size_t out = 0;
    for (WaitNode* node : list) {
        if (!node)
            continue;
        node->slot = static_cast<std::uint32_t>(out);
        list[out++] = node;
    }
    list.resize(out);
    holes = 0;
}

void TaskScheduler::BeginFrame(float deltaTime, float unscaledDeltaTime) {
    ++_frame;
    _scaledTime += deltaTime;
    _unscaledTime += unscaledDeltaTime;
}

void TaskScheduler::Update() {
    PassGuard guard(_inPass);
    bool haveNow = false;
    double now = 0;
    const std::size_t count = _update.size();
    for (std::size_t i = 0; i < count; ++i) {
        WaitNode* node = _update[i];
        if (!node || node->frame >= _frame)
            continue;
        bool due = false;
        switch (node->kind) {
            case WaitNode::Kind::Scaled:
                due = _scaledTime + TIME_TOLERANCE >= node->target;
                break;
            case WaitNode::Kind::Unscaled:
                due = _unscaledTime + TIME_TOLERANCE >= node->target;
                break;
            case WaitNode::Kind::Realtime:
                // The clock is read at most once per pass, at the first real-time wait, so all of
                // them are compared with the same instant.
                if (!haveNow) {
                    now = RealtimeNow();
                    haveNow = true;
                }
                due = now + TIME_TOLERANCE >= node->target;
                break;
            case WaitNode::Kind::Frames:
                due = static_cast<double>(_frame) >= node->target;
                break;
            case WaitNode::Kind::Until:
                // A throwing predicate ends only its own wait. The error travels in the node, and
                // the pass goes on to the other waits.
                try {
                    due = node->predicate();
                } catch (...) {
                    node->error = std::current_exception();
                    due = true;
                }
                // The predicate may have cancelled this very wait.
                if (_update[i] != node)
                    continue;
                break;
            default:
                break;
        }
        if (!due)
            continue;
        // Detached before the resume, so that a Remove during it finds nothing to do.
        _update[i] = nullptr;
        ++_updateHoles;
        node->scheduler = nullptr;
        node->handle.resume();
    }
    Compact(_update, _updateHoles);
}

void TaskScheduler::RunAll(List& list, std::size_t& holes) {
    PassGuard guard(_inPass);
    // Waits added by the resumed routines land beyond this count and stay for the next run. No
    // frame number is checked here, so the count alone ensures that.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        WaitNode* node = list[i];
        if (!node)
            continue;
        list[i] = nullptr;
        ++holes;
        node->scheduler = nullptr;
        node->handle.resume();
    }
    Compact(list, holes);
}

void TaskScheduler::FixedStep() {
    RunAll(_fixed, _fixedHoles);
}

void TaskScheduler::EndOfFrame() {
    RunAll(_endOfFrame, _endHoles);
}

// FixedStep is left out, so waits for the physics step stay pending.
void TaskScheduler::RunFrame(float deltaTime) {
    BeginFrame(deltaTime, deltaTime);
    Update();
    EndOfFrame();
}

}  // namespace engine
