#pragma once

#include <cstddef>
#include <memory>

#include "engine/http/IHttpClient.h"

namespace engine {

// The HTTP client on cpp-httplib. Each request runs on its own worker thread; its outcome waits in a
// queue that Poll() drains on the main thread, where the completions run. A client made while a Runtime
// is current polls once per frame in the Initialization phase (after the input poll); otherwise the
// owner calls Poll(). Time limits are measured in real time; an answer that came whole is delivered as it
// came even when its limit passed before a poll saw it. Destroying the client aborts what is still
// under way; those completions never run (awaiting tasks stay pending).
//
// Only a 2xx answer is a success; redirects are not followed and end as ProtocolError with their status.
// An answer's body is kept in memory up to maxBodyBytes: a longer one (announced by its Content-Length or
// found while receiving) ends the transfer with BodyTooLarge, without keeping what arrived.
class HttpClient : public IHttpClient {
public:
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 4 * 1024 * 1024;

    explicit HttpClient(std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, Completion onComplete) override;

    static constexpr int POLL_ORDER = 200;  // LoopPhase::Initialization, after LoopOrder::InputPoll

    // Runs the completions of the requests that ended, and ends those whose time limit passed.
    void Poll();

    // Ends every request under way now: each completion runs with Aborted. A client polled by the frame
    // loop does so when its Runtime shuts down.
    void AbortAll();

    // Requests whose completion has not run yet.
    std::size_t PendingCount() const;

    std::size_t MaxBodyBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
