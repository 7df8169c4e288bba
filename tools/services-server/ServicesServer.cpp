#include "tools/services-server/ServicesServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/services-server/RequestStore.h"
#include "tools/services-server/SecretMask.h"

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr std::size_t LOGGED_BODY_LIMIT = 400;

enum class RouteKind { Ack, Config, Geo, Status };

struct Route {
    const char* Method;
    const char* Path;
    bool NeedsToken;
    RouteKind Kind;
};

constexpr std::array<Route, 8> ROUTES{{
    {"POST", "/collector/event", true, RouteKind::Ack},
    {"POST", "/collector/user-property", true, RouteKind::Ack},
    {"GET", "/api/v1.0/config", true, RouteKind::Config},
    {"POST", "/api/v1.0/experiment-variant", true, RouteKind::Ack},
    {"POST", "/api/v2/transaction/", true, RouteKind::Ack},
    {"POST", "/api/v2/transactions-restore/", true, RouteKind::Ack},
    {"GET", "/geo", false, RouteKind::Geo},
    {"GET", "/status", false, RouteKind::Status},
}};

const Route* FindRoute(const std::string& path) {
    for (const auto& route : ROUTES) {
        if (path == route.Path) {
            return &route;
        }
    }
    return nullptr;
}

// Equal texts, compared without an early exit on the first difference.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

bool IsTransportHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

bool IsAuthorization(const std::string& name) {
    if (name.size() != 13) {
        return false;
    }
    static constexpr std::string_view AUTH = "authorization";
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) != AUTH[i]) {
            return false;
        }
    }
    return true;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void AnswerError(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, Json{{"error", message}});
}

const char* EMPTY_CONFIG = R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[]})";

}  // namespace

struct ServicesServer::Impl {
    ServerSettings Settings;
    LogSink Log;
    RequestStore Store;
    httplib::Server Http;
    std::thread Thread;
    std::atomic<bool> ThreadEnded{false};
    int BoundPort = 0;

    std::mutex Mutex;  // guards Faults and Stopping
    std::condition_variable StopSignal;
    std::map<std::string, FaultRule> Faults;
    bool Stopping = false;

    Impl(ServerSettings settings, LogSink log)
        : Settings(std::move(settings)), Log(std::move(log)), Store(Settings.DatabasePath) {
        if (!Log) {
            Log = [](const std::string& line) { std::cerr << "services-server: " << line << std::endl; };
        }
    }

    std::optional<FaultRule> TakeFault(const std::string& path) {
        std::lock_guard lock(Mutex);
        auto it = Faults.find(path);
        if (it == Faults.end()) {
            return std::nullopt;
        }
        FaultRule rule = it->second;
        if (it->second.Times > 0 && --it->second.Times == 0) {
            Faults.erase(it);
        }
        return rule;
    }

    // Waits, but gives up when the server stops; false when stopping.
    bool Wait(int ms) {
        std::unique_lock lock(Mutex);
        return !StopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Stopping; });
    }

    bool Authorized(const httplib::Request& req) const {
        return SameSecret(req.get_header_value("Authorization"), "Bearer " + Settings.Token);
    }

    void LogRequest(const httplib::Request& req, const httplib::Response& res, const std::string& note,
                    const std::string& body = {}) {
        std::ostringstream line;
        line << req.method << ' ' << req.path << " -> " << res.status;
        if (req.has_header("Authorization")) {
            line << " auth=" << MaskAuthorization(req.get_header_value("Authorization"));
        }
        if (!body.empty()) {
            const auto parsed = Json::parse(body, nullptr, false);
            if (parsed.is_discarded()) {
                line << " body=<" << body.size() << " bytes, not JSON>";
            } else {
                std::string text = MaskSecretMembers(parsed).dump();
                if (text.size() > LOGGED_BODY_LIMIT) {
                    text = text.substr(0, LOGGED_BODY_LIMIT) + "...";
                }
                line << " body=" << text;
            }
        }
        if (!note.empty()) {
            line << " (" << note << ')';
        }
        Log(line.str());
    }

    // Secrets are masked before they reach the store: members, query values and headers of secret names.
    // A body that is not JSON cannot be searched for them and is kept as its size only.
    void StoreRequest(const httplib::Request& req, const std::string& body) {
        StoredRequest stored;
        stored.Method = req.method;
        stored.Path = req.path;
        const auto q = req.target.find('?');
        stored.Query = q == std::string::npos ? std::string() : MaskQuery(req.target.substr(q + 1));
        for (const auto& [name, value] : req.headers) {
            if (IsTransportHeader(name)) {
                continue;
            }
            stored.Headers[name] = IsAuthorization(name) ? MaskAuthorization(value)
                                   : IsSecretName(name)  ? MaskSecret(value)
                                                         : value;
        }
        if (!body.empty()) {
            const auto parsed = Json::parse(body, nullptr, false);
            stored.Body = parsed.is_discarded() ? "<" + std::to_string(body.size()) + " bytes, not JSON>"
                                                : MaskSecretMembers(parsed).dump();
        }
        stored.ReceivedAtMs = NowMs();
        Store.Add(stored);
    }

    void ServeConfig(httplib::Response& res) {
        if (Settings.ConfigDocumentPath.empty()) {
            res.status = 200;
            res.set_content(EMPTY_CONFIG, "application/json");
            return;
        }
        std::ifstream in(Settings.ConfigDocumentPath, std::ios::binary);
        if (!in) {
            AnswerError(res, 500, "configuration document unavailable");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        const auto parsed = Json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            AnswerError(res, 500, "configuration document is not a JSON object");
            return;
        }
        res.status = 200;
        res.set_content(text.str(), "application/json");
    }

    // Reads the body through the reader (when there is one), up to the size limit; false (and a 413 or
    // 400 answer) when it is too long or the transfer broke.
    bool ReadBody(const httplib::ContentReader* reader, const httplib::Request& req, httplib::Response& res,
                  std::string& body) {
        if (!reader) {
            body = req.body;
            return true;
        }
        const std::string length = req.get_header_value("Content-Length");
        if (!length.empty()) {
            try {
                if (std::stoull(length) > Settings.MaxBodyBytes) {
                    AnswerError(res, 413, "body too large");
                    res.set_header("Connection", "close");
                    return false;
                }
            } catch (const std::exception&) {
                AnswerError(res, 400, "bad Content-Length");
                res.set_header("Connection", "close");
                return false;
            }
        }
        bool tooLarge = false;
        const bool read = (*reader)([&](const char* data, std::size_t size) {
            if (size > Settings.MaxBodyBytes - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (!read || tooLarge) {
            AnswerError(res, tooLarge || res.status == 413 ? 413 : 400,
                        tooLarge || res.status == 413 ? "body too large" : "body not received");
            res.set_header("Connection", "close");
            return false;
        }
        return true;
    }

    void Serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
        std::string note;
        std::string body;
        try {
            if (req.path.rfind("/admin/", 0) == 0) {
                // The token is checked before the body is read.
                if (Authorized(req) && ReadBody(reader, req, res, body)) {
                    ServeAdmin(req, res, body);
                } else if (!Authorized(req)) {
                    AnswerError(res, 401, "unauthorized");
                    res.set_header("Connection", "close");
                }
                LogRequest(req, res, {});
                return;
            }
            const Route* route = FindRoute(req.path);
            if (!route) {
                AnswerError(res, 404, "unknown path");
                LogRequest(req, res, {});
                return;
            }
            if (req.method != route->Method) {
                AnswerError(res, 405, "method not allowed");
                res.set_header("Connection", "close");
                LogRequest(req, res, {});
                return;
            }
            // Nothing of the body is read for a caller without the token.
            if (route->NeedsToken && !Authorized(req)) {
                AnswerError(res, 401, "unauthorized");
                res.set_header("Connection", "close");
                LogRequest(req, res, {});
                return;
            }
            if (!ReadBody(reader, req, res, body)) {
                LogRequest(req, res, {});
                return;
            }
            const auto fault = TakeFault(req.path);
            if (fault && fault->Mode == FaultMode::Delay) {
                note = "delayed " + std::to_string(fault->DelayMs) + " ms";
                if (!Wait(fault->DelayMs)) {
                    AnswerError(res, 503, "server stopping");
                    LogRequest(req, res, note);
                    return;
                }
            }
            if (fault && fault->Mode == FaultMode::Fail) {
                AnswerError(res, fault->Status, "injected failure");
                LogRequest(req, res, "injected failure");
                return;
            }
            if (std::string(route->Method) == "POST") {
                const auto parsed = Json::parse(body, nullptr, false);
                if (parsed.is_discarded() || !parsed.is_object()) {
                    AnswerError(res, 400, "body must be a JSON object");
                    LogRequest(req, res, {}, body);
                    return;
                }
            }
            StoreRequest(req, body);
            switch (route->Kind) {
                case RouteKind::Ack:
                case RouteKind::Status:
                    Answer(res, 200, Json::object());
                    break;
                case RouteKind::Config:
                    ServeConfig(res);
                    break;
                case RouteKind::Geo:
                    Answer(res, 200,
                           Json{{"status", "success"},
                                {"countryCode", Settings.GeoCountryCode},
                                {"city", Settings.GeoCity}});
                    break;
            }
            if (fault && fault->Mode == FaultMode::Garbage && res.status == 200) {
                res.set_content(fault->Body, "text/plain");
                note = "garbage answer";
            }
        } catch (const std::exception& e) {
            AnswerError(res, 500, "internal error");
            note = e.what();
        }
        LogRequest(req, res, note, body);
    }

    // The caller was authorized.
    void ServeAdmin(const httplib::Request& req, httplib::Response& res, const std::string& body) {
        if (req.path == "/admin/requests" && req.method == "GET") {
            Json list = Json::array();
            for (const auto& r : Store.List(req.get_param_value("path"))) {
                Json body = r.Json();
                list.push_back(Json{{"id", r.Id},
                                    {"method", r.Method},
                                    {"path", r.Path},
                                    {"query", r.Query},
                                    {"headers", r.Headers},
                                    {"body", body.is_null() ? Json(r.Body) : body},
                                    {"received_at_ms", r.ReceivedAtMs}});
            }
            Answer(res, 200, Json{{"requests", list}});
        } else if (req.path == "/admin/requests" && req.method == "DELETE") {
            Store.Clear();
            Answer(res, 200, Json::object());
        } else if (req.path == "/admin/faults" && req.method == "POST") {
            std::string path;
            FaultRule rule;
            std::string problem = ParseFault(body, path, rule);
            if (!problem.empty()) {
                AnswerError(res, 400, problem);
                return;
            }
            std::lock_guard lock(Mutex);
            Faults[path] = rule;
            Answer(res, 200, Json::object());
        } else if (req.path == "/admin/faults" && req.method == "DELETE") {
            std::lock_guard lock(Mutex);
            Faults.clear();
            Answer(res, 200, Json::object());
        } else {
            AnswerError(res, 404, "unknown path");
        }
    }

    // Gives an empty text when the body describes a valid fault, otherwise what is wrong with it.
    static std::string ParseFault(const std::string& body, std::string& path, FaultRule& rule) {
        const auto j = Json::parse(body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            return "body must be a JSON object";
        }
        if (!j.contains("path") || !j["path"].is_string()) {
            return "\"path\" must be a text";
        }
        path = j["path"].get<std::string>();
        if (!j.contains("mode") || !j["mode"].is_string()) {
            return "\"mode\" must be one of fail, delay, garbage";
        }
        const auto mode = ParseFaultMode(j["mode"].get<std::string>());
        if (!mode) {
            return "\"mode\" must be one of fail, delay, garbage";
        }
        rule.Mode = *mode;
        auto readInt = [&j](const char* name, int& out, int low, int high) {
            if (!j.contains(name)) {
                return true;
            }
            if (!j[name].is_number_integer()) {
                return false;
            }
            const auto v = j[name].get<std::int64_t>();
            if (v < low || v > high) {
                return false;
            }
            out = static_cast<int>(v);
            return true;
        };
        if (!readInt("status", rule.Status, 100, 599)) {
            return "\"status\" must be an HTTP status";
        }
        if (!readInt("delay_ms", rule.DelayMs, 0, 600000)) {
            return "\"delay_ms\" must be between 0 and 600000";
        }
        if (!readInt("times", rule.Times, -1, 1000000) || rule.Times == 0) {
            return "\"times\" must be -1 or a positive count";
        }
        if (j.contains("body")) {
            if (!j["body"].is_string()) {
                return "\"body\" must be a text";
            }
            rule.Body = j["body"].get<std::string>();
        }
        return {};
    }
};

ServicesServer::ServicesServer(ServerSettings settings, LogSink log)
    : _impl(std::make_unique<Impl>(std::move(settings), std::move(log))) {}

ServicesServer::~ServicesServer() {
    Stop();
}

int ServicesServer::Start() {
    if (_impl->Thread.joinable()) {
        return _impl->BoundPort;
    }
    if (_impl->Settings.Token.empty()) {
        throw std::runtime_error("services-server: the token must not be empty");
    }
    auto& http = _impl->Http;
    const auto handler = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res, nullptr);
    };
    // Requests with a body are handed over before it is read: the token and the size come first.
    const auto withBody = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res,
                                               const httplib::ContentReader& reader) {
        impl->Serve(req, res, &reader);
    };
    http.Get(".*", handler);
    http.Post(".*", withBody);
    http.Put(".*", withBody);
    http.Patch(".*", withBody);
    http.Delete(".*", handler);
    http.Options(".*", handler);
    http.set_keep_alive_timeout(1);
    http.set_payload_max_length(_impl->Settings.MaxBodyBytes);
    const int readTimeout = std::max(_impl->Settings.ReadTimeoutSeconds, 1);
    http.set_read_timeout(readTimeout, 0);
    http.set_write_timeout(readTimeout, 0);
    const auto workers = static_cast<std::size_t>(std::max(_impl->Settings.WorkerThreads, 2));
    http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The library's default shares the port with any other listener (SO_REUSEPORT); a taken port must fail.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    const int port = _impl->Settings.Port;
    if (port < 0 || port > 65535) {
        throw std::runtime_error("services-server: bad port " + std::to_string(port));
    }
    if (port == 0) {
        _impl->BoundPort = http.bind_to_any_port(LOOPBACK);
    } else {
        _impl->BoundPort = http.bind_to_port(LOOPBACK, port) ? port : -1;
    }
    if (_impl->BoundPort <= 0) {
        throw std::runtime_error("services-server: cannot listen on " + std::string(LOOPBACK) + ":" +
                                 std::to_string(port));
    }
    _impl->ThreadEnded = false;
    _impl->Thread = std::thread([impl = _impl.get()] {
        impl->Http.listen_after_bind();
        impl->ThreadEnded = true;
    });
    // Stop() is only effective once the accept loop runs.
    while (!http.is_running() && !_impl->ThreadEnded) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return _impl->BoundPort;
}

void ServicesServer::Stop() {
    if (!_impl->Thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(_impl->Mutex);
        _impl->Stopping = true;
    }
    _impl->StopSignal.notify_all();
    _impl->Http.stop();
    _impl->Thread.join();
}

int ServicesServer::Port() const {
    return _impl->BoundPort;
}

std::string ServicesServer::BaseUrl() const {
    return std::string("http://") + LOOPBACK + ":" + std::to_string(_impl->BoundPort);
}

void ServicesServer::SetFault(const std::string& path, FaultRule rule) {
    std::lock_guard lock(_impl->Mutex);
    if (rule.Times == 0) {
        _impl->Faults.erase(path);
    } else {
        _impl->Faults[path] = rule;
    }
}

void ServicesServer::ClearFaults() {
    std::lock_guard lock(_impl->Mutex);
    _impl->Faults.clear();
}

std::vector<StoredRequest> ServicesServer::Requests(const std::string& path) const {
    return _impl->Store.List(path);
}

void ServicesServer::ClearRequests() {
    _impl->Store.Clear();
}

}  // namespace tools
