#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

namespace engine {

// Sends requests off the main thread and answers on it.
class IHttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    virtual ~IHttpClient() = default;

    // Starts the request; onComplete runs later on the main thread with the outcome, exactly once
    // (never inside this call). Failures of every kind arrive as a response, never as an exception.
    virtual void Send(HttpRequest request, Completion onComplete) = 0;

    // The same as a task on the frame loop: it resumes its awaiter on the main thread with the outcome.
    Task<HttpResponse> SendAsync(HttpRequest request);
};

}  // namespace engine
