#pragma once

#include <string>
#include <string_view>

namespace engine {

// ASCII-only case helpers (locale independent).
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

}  // namespace engine
