// HTTP client against the local services server on loopback.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/http/HttpClient.h"
#include "tools/services-server/ServicesServer.h"

namespace {

constexpr int REQUESTS = 1000;

std::string BodyOfAbout2Kb() {
    std::string events;
    // The size is tested before an event is added, so the text may pass 1900 by part of an event.
    // Here 19 events give 1851 characters, one more is added, and the loop ends at 20 events and
    // 1949.
    for (int i = 0; events.size() < 1900; ++i) {
        if (!events.empty()) {
            events += ",";
        }
        events += R"({"event_name":"tutorial_step_completed","event_params":{"step":)" + std::to_string(i) +
                  R"(},"event_time_ms":1700000000000})";
    }
    return R"({"platform":"android","events":[)" + events + "]}";
}

// 1,000 sequential POSTs of a 2 KB JSON body, each awaited before the next is sent.
void BM_HttpSequentialPosts(benchmark::State& state) {
    tools::ServerSettings settings;
    settings.Token = "bench-token-0123456789";
    tools::ServicesServer server(settings, [](const std::string&) {});
    server.Start();
    engine::HttpClient client;
    engine::HttpRequest request =
        engine::HttpRequest::Post(server.BaseUrl() + "/collector/event", BodyOfAbout2Kb(), 10);
    request.Headers.emplace_back("Authorization", "Bearer " + settings.Token);
    request.Headers.emplace_back("Accept", "application/json");

    int failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < REQUESTS; ++i) {
            // The callback writes to these locals by reference, and polling until it has run keeps
            // them alive for it and allows one request in flight at a time.
            bool done = false;
            client.Send(request, [&](engine::HttpResponse r) {
                done = true;
                failures += r.Ok ? 0 : 1;
            });
            while (!done) {
                client.Poll();
            }
        }
    }
    state.counters["requests_per_second"] = benchmark::Counter(
        static_cast<double>(REQUESTS) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["body_bytes"] = static_cast<double>(request.Body.size());
    // A failed request also ends its wait, so failures are counted during the run and turn the
    // whole result into an error here.
    if (failures > 0) {
        state.SkipWithError("some requests failed");
    }
}
// Wall-clock time is used because waiting on the server costs time that CPU time would miss.
BENCHMARK(BM_HttpSequentialPosts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
