#include "tools/services-server/FaultRule.h"

#include <array>
#include <utility>

namespace tools {

namespace {
constexpr std::array<std::pair<FaultMode, const char*>, 3> NAMES{{
    {FaultMode::Fail, "fail"},
    {FaultMode::Delay, "delay"},
    {FaultMode::Garbage, "garbage"},
}};
}  // namespace

const char* FaultModeName(FaultMode mode) {
    for (const auto& [value, name] : NAMES) {
        if (value == mode) {
            return name;
        }
    }
    return "unknown";
}

std::optional<FaultMode> ParseFaultMode(std::string_view text) {
    for (const auto& [value, name] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tools
