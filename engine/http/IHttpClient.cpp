#include "engine/http/IHttpClient.h"

#include "engine/async/TaskCompletionSource.h"

namespace engine {

Task<HttpResponse> IHttpClient::SendAsync(HttpRequest request) {
    TaskCompletionSource<HttpResponse> source;
    Send(std::move(request),
         [source](HttpResponse response) mutable { source.TrySetResult(std::move(response)); });
    return source.GetTask();
}

}  // namespace engine
