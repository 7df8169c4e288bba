/*
 * Measures resolving a single instance, from its own container and from two levels below, and
 * firing a signal to member functions. Each benchmark does its binding or subscribing first, so
 * the loops repeat only the lookup or the dispatch.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace {

class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};

class Service : public IService {
public:
    int Value() const override { return 1; }
};

struct Ping {
    int value = 0;
};

class PingListener {
public:
    void OnPing(const Ping& ping) { sum += ping.value; }
    long long sum = 0;
};

// A bound single instance, after its first resolution made it.
void BM_DiResolveSingle(benchmark::State& state) {
    engine::DiContainer container;
    container.BindInterfacesAndSelfTo<Service, IService>().AsSingle();
    container.Resolve<IService>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.Resolve<IService>());
    }
}
BENCHMARK(BM_DiResolveSingle);

// The same from a screen-like container two levels below the binding.
void BM_DiResolveSingleFromGrandchild(benchmark::State& state) {
    engine::DiContainer container;
    container.BindInterfacesAndSelfTo<Service, IService>().AsSingle();
    auto child = container.CreateChild();
    auto grandchild = child->CreateChild();
    // The first resolution happens here, outside the loop, so creating the service is not counted.
    grandchild->Resolve<IService>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grandchild->Resolve<IService>());
    }
}
BENCHMARK(BM_DiResolveSingleFromGrandchild);

// One firing reaching 10 member-function listeners.
void BM_SignalFireTenListeners(benchmark::State& state) {
    engine::SignalBus bus;
    bus.DeclareSignal<Ping>();
    // Listeners are subscribed by address, so they sit in a fixed array whose elements never move.
    PingListener listeners[10];
    for (auto& listener : listeners) {
        bus.Subscribe(&listener, &PingListener::OnPing);
    }
    for (auto _ : state) {
        bus.Fire(Ping{1});
    }
    // Reading one total after the loop keeps the handlers' additions from being dropped as unused
    // work.
    benchmark::DoNotOptimize(listeners[9].sum);
}
BENCHMARK(BM_SignalFireTenListeners);

}  // namespace
