#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tools {

enum class FaultMode {
    Fail,     // answer Status (5xx by default) without handling the request
    Delay,    // wait DelayMs, then handle the request normally
    Garbage,  // handle the request, then answer 200 with a body that is not JSON
};

const char* FaultModeName(FaultMode mode);
std::optional<FaultMode> ParseFaultMode(std::string_view name);

// A fault injected for one path. Times < 0 applies it to every request, otherwise to the next Times.
struct FaultRule {
    FaultMode Mode = FaultMode::Fail;
    int Status = 500;
    int DelayMs = 0;
    int Times = -1;
    std::string Body = "OK";
};

}  // namespace tools
