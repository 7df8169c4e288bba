#pragma once

#include <string>
#include <string_view>

namespace game::OrbexSdk::Core::Utils {

class StorageUtils {
public:
    static constexpr std::string_view PREFIX = "@ORBEX_SDK/";

    // PREFIX followed by the key.
    static std::string GetKey(std::string_view key);
};

}  // namespace game::OrbexSdk::Core::Utils
