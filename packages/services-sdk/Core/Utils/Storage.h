#pragma once

#include <string>
#include <string_view>

namespace game::OrbexSdk::Core::Utils {

// The SDK's keys in the preferences store of the current OrbexRuntime, each under "@ORBEX_SDK/".
// Absent keys read as false and "". The store is never flushed here.
class Storage {
public:
    static bool GetBool(std::string_view key);
    static void SetBoot(std::string_view key, bool value);  // stores a bool as the integer 1 or 0
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace game::OrbexSdk::Core::Utils
