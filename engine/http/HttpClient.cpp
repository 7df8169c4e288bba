/*
 * Runs each HTTP request on a thread of its own and hands the outcome back on the thread that
 * calls Poll. Send records the request under a new id and starts a worker; the worker performs the
 * transfer and puts the response in a shared outbox; Poll matches it to its id and calls the
 * completion. A request that is aborted or passes its deadline loses its entry at once, while its
 * worker is cancelled and kept aside until it ends. Workers share ownership of the outbox and
 * their control block, so they can outlive the client. Completions may send again or destroy the
 * client.
 */
#include "engine/http/HttpClient.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeShutdown.h"
#include "engine/http/HttpUrl.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// What the library uses for its connection time-out; a request without a limit waits this long per step.
constexpr time_t LONG_DEFAULT_SECONDS = 300;
// How long the destructor lets aborted transfers wind down before leaving them to finish alone.
constexpr auto SHUTDOWN_GRACE = std::chrono::seconds(1);

// Status keeps its default; a caller that got as far as a status line sets it afterwards.
HttpResponse Failure(HttpResult result, std::string description) {
    HttpResponse r;
    r.Ok = false;
    r.Result = result;
    r.ErrorDescription = std::move(description);
    return r;
}

bool IsTokenChar(char c) {
    // The cast matters: passing a negative char to isalnum is undefined behaviour.
    if (std::isalnum(static_cast<unsigned char>(c))) {
        return true;
    }
    for (char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
        if (c == allowed) {
            return true;
        }
    }
    return false;
}

// Compares without regard to ASCII case, as header names require: "content-type" equals
// "Content-Type".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A header that could split the request (CR/LF) or is not a valid name is refused; its value is never shown.
std::string HeaderProblem(const std::pair<std::string, std::string>& header) {
    const auto& [name, value] = header;
    bool validName = !name.empty();
    for (char c : name) {
        // Once false it stays false, so a single bad character condemns the whole name.
        validName = validName && IsTokenChar(c);
    }
    if (!validName) {
        return "malformed header name";
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            return "malformed value of header '" + name + "'";
        }
    }
    return {};
}

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Cannot connect to destination host";
        case httplib::Error::BindIPAddress:
            return "Cannot bind the local address";
        case httplib::Error::Read:
            return "Failed to receive data";
        case httplib::Error::Write:
            return "Failed to send data";
        case httplib::Error::ExceedRedirectCount:
            return "Too many redirects";
        case httplib::Error::Canceled:
            return "Request aborted";
        case httplib::Error::SSLConnection:
            return "TLS connection failed";
        case httplib::Error::SSLLoadingCerts:
            return "Cannot load the CA certificates";
        case httplib::Error::SSLServerVerification:
            return "The server's certificate could not be verified";
        case httplib::Error::Compression:
            return "Cannot decompress the answer";
        case httplib::Error::ConnectionTimeout:
            return "Request timeout";
        default:
            return "Unknown error";
    }
}

// Lets the main thread abort a transfer that a worker is running.
struct Control {
    // Guards Active and Cancelled together; Finished is atomic because it is also read without
    // this lock.
    std::mutex Mutex;
    // Points to a client on the worker's stack, set only around its send. The worker clears it
    // under the lock before that client is destroyed.
    httplib::Client* Active = nullptr;
    bool Cancelled = false;
    std::atomic<bool> Finished{false};

    // Stops the client while holding the lock, so the worker cannot leave send and destroy the
    // client in the meantime. The flag stays set, which also covers a worker that has not reached
    // its send yet.
    void Cancel() {
        std::lock_guard lock(Mutex);
        Cancelled = true;
        if (Active) {
            Active->stop();
        }
    }
};

// The outcomes waiting for the main thread; shared with the workers, which may outlive the client.
struct Outbox {
    // Guards Done. Workers also set their Finished flag under it, so that the destructor's wait
    // cannot miss the change.
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<std::pair<std::uint64_t, HttpResponse>> Done;
};

// The limit applies to connecting, reading and writing separately, so a transfer may take longer
// than it in total; Poll enforces the overall deadline. 2.5 becomes 2 s and 500000 us. Zero or
// less selects the long default.
void SetTimeouts(httplib::Client& client, double seconds) {
    time_t sec = LONG_DEFAULT_SECONDS;
    time_t usec = 0;
    if (seconds > 0) {
        const double whole = std::floor(seconds);
        sec = static_cast<time_t>(std::min(whole, 1e9));
        usec = static_cast<time_t>((seconds - whole) * 1e6);
        // A positive limit below one microsecond would be cut to 0 and 0; it is raised to the
        // smallest step to stay a positive time-out.
        if (sec == 0 && usec == 0) {
            usec = 1;
        }
    }
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
}

std::string TooLargeDescription(std::size_t maxBodyBytes) {
    return "The answer's body is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

HttpResponse Perform(const HttpRequest& request, const HttpUrl& url, Control& control,
                     std::size_t maxBodyBytes) {
    const auto start = Clock::now();
    const bool limited = request.TimeoutSeconds > 0;
    const auto limit = std::chrono::duration<double>(request.TimeoutSeconds);

    httplib::Client client(url.SchemeHostPort());
    if (!client.is_valid()) {
        return Failure(HttpResult::InvalidRequest, "malformed address");
    }
    // Redirects are not followed, so a 3xx answer comes back to the caller as a ProtocolError with
    // its status.
    client.set_follow_location(false);
    client.set_keep_alive(false);
    // The target is sent as HttpUrl produced it, without a second round of encoding.
    client.set_url_encode(false);
    if (url.Scheme == "https") {
        client.enable_server_certificate_verification(true);
    }
    SetTimeouts(client, request.TimeoutSeconds);

    httplib::Request r;
    r.method = HttpMethodName(request.Method);
    r.path = url.Target;
    bool hasContentType = false;
    for (const auto& [name, value] : request.Headers) {
        r.headers.emplace(name, value);
        hasContentType = hasContentType || SameName(name, "Content-Type");
    }
    // A body without a declared type is sent as JSON; a type given by the caller in any letter
    // case is kept.
    if (!hasContentType && !request.Body.empty()) {
        r.headers.emplace("Content-Type", "application/json");
    }
    r.body = request.Body;

    // The body is collected here, up to the limit; a longer one stops the transfer.
    std::string body;
    bool tooLarge = false;
    int status = 0;
    // Runs once the head has arrived, so an announced length above the limit ends the transfer
    // before the body is read. A length too big for size_t counts as too large; one that is not a
    // plain number is ignored here and left to the receiver's own count.
    r.response_handler = [&](const httplib::Response& head) {
        status = head.status;
        const std::string length = head.get_header_value("Content-Length");
        if (!length.empty()) {
            std::size_t announced = 0;
            const auto [end, error] =
                std::from_chars(length.data(), length.data() + length.size(), announced);
            if (error == std::errc::result_out_of_range ||
                (error == std::errc() && end == length.data() + length.size() && announced > maxBodyBytes)) {
                tooLarge = true;
                return false;
            }
        }
        return true;
    };
    r.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        // body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and 8
        // bytes held, a chunk of 3 is refused because 3 > 2, while one of 2 still fits.
        if (size > maxBodyBytes - body.size()) {
            tooLarge = true;
            // Swapping with an empty string releases the memory at once, which clear() need not
            // do.
            std::string().swap(body);
            return false;
        }
        body.append(data, size);
        return true;
    };

    {
        // The flag is tested and the client published under one lock. A Cancel that came earlier
        // is seen here, and a later one finds the client to stop.
        std::lock_guard lock(control.Mutex);
        if (control.Cancelled) {
            return Failure(HttpResult::Aborted, "Request aborted");
        }
        control.Active = &client;
    }
    httplib::Result result = client.send(r);
    bool cancelled = false;
    {
        std::lock_guard lock(control.Mutex);
        control.Active = nullptr;
        cancelled = control.Cancelled;
    }

    // The order of these checks matters: a cancel or an oversized body also makes send fail, and
    // would otherwise be reported as a connection error.
    if (cancelled) {
        return Failure(HttpResult::Aborted, "Request aborted");
    }
    if (tooLarge) {
        HttpResponse response = Failure(HttpResult::BodyTooLarge, TooLargeDescription(maxBodyBytes));
        response.Status = status;
        return response;
    }
    // An answer that came whole is delivered even when it came after the limit: a 2xx is a delivery the
    // caller must not repeat. A transfer that failed past the limit is a timeout.
    if (!result) {
        // Read and write time-outs arrive as ordinary errors, so the elapsed time decides whether
        // the failure counts as a timeout.
        const bool late = limited && Clock::now() - start >= limit;
        if (late || result.error() == httplib::Error::ConnectionTimeout) {
            return Failure(HttpResult::Timeout, "Request timeout");
        }
        return Failure(HttpResult::ConnectionError, Describe(result.error()));
    }
    HttpResponse response;
    response.Status = result->status;
    response.Body = std::move(body);
    if (response.Status < 200 || response.Status >= 300) {
        response.Ok = false;
        response.Result = HttpResult::ProtocolError;
        response.ErrorDescription = "HTTP/1.1 " + std::to_string(response.Status) +
                                    (result->reason.empty() ? std::string() : " " + result->reason);
    } else {
        response.Ok = true;
        response.Result = HttpResult::Success;
    }
    return response;
}

}  // namespace

// State used by the thread that owns the client, apart from Out, which the workers share.
struct HttpClient::Impl {
    struct InFlight {
        Completion OnComplete;
        std::shared_ptr<Control> Ctl;
        // Must be joined or moved away before the entry is erased: destroying a joinable thread
        // ends the program. It stays empty when no transfer was started.
        std::thread Worker;
        bool HasDeadline = false;
        Clock::time_point Deadline;
    };
    struct Orphan {
        std::thread Worker;
        std::shared_ptr<Control> Ctl;
    };

    std::shared_ptr<Outbox> Out = std::make_shared<Outbox>();
    // An entry lives until its completion is taken out for calling, so an outcome whose id is no
    // longer here is dropped and no completion runs twice.
    std::map<std::uint64_t, InFlight> Pending;
    std::vector<Orphan> Orphans;  // workers whose outcome no longer matters
    std::uint64_t NextId = 0;
    // Held by the client alone; others keep weak pointers, which expire when the client is
    // destroyed.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    LoopHookHandle Hook;
    std::size_t MaxBodyBytes = DEFAULT_MAX_BODY_BYTES;

    // For outcomes known without a worker. They go through the outbox too, so Send never calls a
    // completion itself.
    void Post(std::uint64_t id, HttpResponse response) {
        std::lock_guard lock(Out->Mutex);
        Out->Done.emplace_back(id, std::move(response));
    }

    // Cancels the worker and moves it to Orphans without waiting. The entry and its completion are
    // left to the caller, who has to remove the entry.
    void Abandon(InFlight& f) {
        if (f.Worker.joinable()) {
            f.Ctl->Cancel();
            Orphans.push_back({std::move(f.Worker), f.Ctl});
        }
    }

    void JoinFinishedOrphans() {
        for (auto it = Orphans.begin(); it != Orphans.end();) {
            // Finished is set at the very end of the worker's job, so the join is brief; workers
            // still busy are left for a later poll.
            if (it->Ctl->Finished) {
                it->Worker.join();
                it = Orphans.erase(it);
            } else {
                ++it;
            }
        }
    }
};

HttpClient::HttpClient(std::size_t maxBodyBytes) : _impl(std::make_unique<Impl>()) {
    _impl->MaxBodyBytes = maxBodyBytes;
    // Without a current runtime neither hook is added, and outcomes stay in the outbox until Poll
    // is called some other way.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        _impl->Hook = runtime->Loop().Add(LoopPhase::Initialization, POLL_ORDER, [this] { Poll(); });
        // No frame polls once the runtime shuts down: end what is under way, so that its awaiters unwind.
        AddShutdownHook(*runtime, [this, alive = std::weak_ptr<bool>(_impl->Alive)] {
            // The destructor does not remove this hook, so it may run after the client is gone;
            // the weak pointer is tested before the client is touched.
            if (!alive.expired()) {
                AbortAll();
            }
        });
    }
}

HttpClient::~HttpClient() {
    // No poll may start from here on. Completions still pending are dropped without being called.
    _impl->Hook.Remove();
    for (auto& [id, f] : _impl->Pending) {
        _impl->Abandon(f);
    }
    _impl->Pending.clear();
    // One point in time for all orphans together, so the destructor waits about a second at most
    // however many there are.
    const auto until = Clock::now() + SHUTDOWN_GRACE;
    std::unique_lock lock(_impl->Out->Mutex);
    for (auto& orphan : _impl->Orphans) {
        _impl->Out->Changed.wait_until(lock, until, [&] { return orphan.Ctl->Finished.load(); });
    }
    lock.unlock();
    for (auto& orphan : _impl->Orphans) {
        if (orphan.Ctl->Finished) {
            orphan.Worker.join();
        } else {
            // Still blocked (for example in a connect); it only touches shared state, so let it end alone.
            orphan.Worker.detach();
        }
    }
}

void HttpClient::Send(HttpRequest request, Completion onComplete) {
    const std::uint64_t id = ++_impl->NextId;
    Impl::InFlight f;
    f.OnComplete = std::move(onComplete);
    f.Ctl = std::make_shared<Control>();

    std::string problem;
    const auto url = HttpUrl::Parse(request.Url, problem);
    // The first problem found is kept, and one in the address comes before those in the headers.
    for (const auto& header : request.Headers) {
        if (problem.empty()) {
            problem = HeaderProblem(header);
        }
    }
    if (!url || !problem.empty()) {
        _impl->Post(id, Failure(HttpResult::InvalidRequest, problem));
        _impl->Pending.emplace(id, std::move(f));
        return;
    }
    // The deadline counts from this call, before the thread starts, so slow thread creation uses
    // up part of the limit.
    if (request.TimeoutSeconds > 0) {
        f.HasDeadline = true;
        f.Deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(request.TimeoutSeconds));
    }
    try {
        f.Worker = std::thread([out = _impl->Out, ctl = f.Ctl, id, request = std::move(request), url = *url,
                                maxBodyBytes = _impl->MaxBodyBytes] {
            HttpResponse response;
            try {
                response = Perform(request, url, *ctl, maxBodyBytes);
            } catch (const std::exception& e) {
                response = Failure(HttpResult::ConnectionError, e.what());
            }
            {
                // The outcome and the flag change under one lock, so whoever holds it sees both or
                // neither. Poll relies on this when it leaves a finished transfer past its
                // deadline to the next round.
                std::lock_guard lock(out->Mutex);
                out->Done.emplace_back(id, std::move(response));
                ctl->Finished = true;
            }
            out->Changed.notify_all();
        });
    } catch (const std::system_error& e) {
        _impl->Post(
            id, Failure(HttpResult::ConnectionError, std::string("cannot start the transfer: ") + e.what()));
    }
    _impl->Pending.emplace(id, std::move(f));
}

void HttpClient::Poll() {
    std::weak_ptr<bool> alive = _impl->Alive;
    std::deque<std::pair<std::uint64_t, HttpResponse>> done;
    {
        // Swapping takes the whole batch in one short step, so workers are not held up while it is
        // handled.
        std::lock_guard lock(_impl->Out->Mutex);
        done.swap(_impl->Out->Done);
    }

    std::vector<std::pair<Completion, HttpResponse>> ready;
    for (auto& [id, response] : done) {
        auto it = _impl->Pending.find(id);
        if (it == _impl->Pending.end()) {
            continue;  // already ended by its time limit
        }
        if (it->second.Worker.joinable()) {
            // The outcome was posted as the worker's last real work, so this join does not wait
            // for the network.
            it->second.Worker.join();
        }
        ready.emplace_back(std::move(it->second.OnComplete), std::move(response));
        _impl->Pending.erase(it);
    }

    const auto now = Clock::now();
    // Runs after the outbox is handled, so an answer already taken from it is delivered even past
    // its deadline. Entries without a worker are skipped, because their posted failure is on its
    // way.
    for (auto it = _impl->Pending.begin(); it != _impl->Pending.end();) {
        // A transfer that ended since the outbox was read has its answer waiting: the next poll gives it.
        if (it->second.HasDeadline && now >= it->second.Deadline && it->second.Worker.joinable() &&
            !it->second.Ctl->Finished) {
            _impl->Abandon(it->second);
            ready.emplace_back(std::move(it->second.OnComplete),
                               Failure(HttpResult::Timeout, "Request timeout"));
            it = _impl->Pending.erase(it);
        } else {
            ++it;
        }
    }
    _impl->JoinFinishedOrphans();

    // Pending is settled by now, so a completion may call Send. The loop uses only locals, which
    // survive if a completion destroys the client.
    for (auto& [onComplete, response] : ready) {
        if (alive.expired()) {
            return;  // a completion destroyed the client
        }
        if (!onComplete) {
            continue;
        }
        // A throwing completion is logged, so the others in the batch still get their outcome.
        try {
            onComplete(std::move(response));
        } catch (...) {
            Log::Exception(std::current_exception(), "HTTP request completion");
        }
    }
}

void HttpClient::AbortAll() {
    std::weak_ptr<bool> alive = _impl->Alive;
    std::vector<Completion> aborted;
    // Takes transfers that have finished but were not yet delivered as well; their completions
    // report Aborted too.
    for (auto& [id, f] : _impl->Pending) {
        _impl->Abandon(f);
        aborted.push_back(std::move(f.OnComplete));
    }
    _impl->Pending.clear();
    {
        std::lock_guard lock(_impl->Out->Mutex);
        // The answers dropped here have lost their entries. A cancelled worker may still post one
        // later, and Poll discards it for the same reason.
        _impl->Out->Done.clear();
    }
    // A request sent from one of these completions gets a new entry and is not aborted by this
    // call.
    for (Completion& onComplete : aborted) {
        if (alive.expired()) {
            return;  // a completion destroyed the client
        }
        if (!onComplete) {
            continue;
        }
        try {
            onComplete(Failure(HttpResult::Aborted, "Request aborted"));
        } catch (...) {
            Log::Exception(std::current_exception(), "HTTP request completion");
        }
    }
}

std::size_t HttpClient::PendingCount() const {
    // Counts requests whose completion has not been taken yet, finished ones waiting for a poll
    // included, but not orphaned workers.
    return _impl->Pending.size();
}

std::size_t HttpClient::MaxBodyBytes() const {
    return _impl->MaxBodyBytes;
}

}  // namespace engine
