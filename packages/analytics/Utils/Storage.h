#pragma once

#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game::Analytics::Utils {

// The package's keys in the preferences store, under "@QL_ANALYTICS/". The app hands over its store once
// (Use) before the package is initialised.
class Storage {
public:
    static constexpr std::string_view StoragePrefix = "@QL_ANALYTICS";

    static void Use(engine::Preferences* preferences);
    static bool HasStore();

    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetKey(std::string_view key);

    // The store itself, for keys outside the prefix; throws std::logic_error without one.
    static engine::Preferences& Preferences();
};

}  // namespace game::Analytics::Utils
