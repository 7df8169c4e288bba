// Tasks on the frame loop: one frame of the scheduler with 10,000 pending or resuming delays.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"

namespace {

using engine::Task;
using engine::TaskScheduler;

constexpr int TASKS = 10000;

Task<void> LongDelay(const bool& stop) {
    while (!stop)
        co_await engine::Delay(1e6f);
}

Task<void> EveryFrame(const bool& stop) {
    while (!stop)
        co_await engine::Delay(0);
}

Task<void> EveryFrameWithToken(engine::CancellationToken token) {
    for (;;) {
        const engine::WaitStatus status = co_await engine::Delay(0, token).NoThrow();
        if (status == engine::WaitStatus::Canceled)
            co_return;
    }
}

void RunFrames(benchmark::State& state, TaskScheduler& scheduler) {
    for (auto _ : state) {
        scheduler.BeginFrame(0.016f, 0.016f);
        scheduler.Update();
    }
    state.SetItemsProcessed(state.iterations() * TASKS);
}

// Delays that are not due: the frame checks each of them.
void BM_TenThousandPendingDelaysOneFrame(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    bool stop = false;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < TASKS; ++i)
        tasks.push_back(LongDelay(stop));
    RunFrames(state, scheduler);
    stop = true;
}
BENCHMARK(BM_TenThousandPendingDelaysOneFrame)->Unit(benchmark::kMicrosecond);

// Delays that end every frame: each task resumes and waits again.
void BM_TenThousandDelaysResumingOneFrame(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    bool stop = false;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < TASKS; ++i)
        tasks.push_back(EveryFrame(stop));
    RunFrames(state, scheduler);
    stop = true;
}
BENCHMARK(BM_TenThousandDelaysResumingOneFrame)->Unit(benchmark::kMicrosecond);

// The same, each task with its own cancellation token (a registration per wait).
void BM_TenThousandDelaysResumingWithTokensOneFrame(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    std::vector<engine::CancellationTokenSource> sources(TASKS);
    std::vector<Task<void>> tasks;
    for (auto& source : sources)
        tasks.push_back(EveryFrameWithToken(source.Token()));
    RunFrames(state, scheduler);
    for (auto& source : sources)
        source.Cancel();
}
BENCHMARK(BM_TenThousandDelaysResumingWithTokensOneFrame)->Unit(benchmark::kMicrosecond);

// The same, all tasks sharing one token (its registrations form one long list).
void BM_TenThousandDelaysResumingSharedTokenOneFrame(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    engine::CancellationTokenSource source;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < TASKS; ++i)
        tasks.push_back(EveryFrameWithToken(source.Token()));
    RunFrames(state, scheduler);
    source.Cancel();
}
BENCHMARK(BM_TenThousandDelaysResumingSharedTokenOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
