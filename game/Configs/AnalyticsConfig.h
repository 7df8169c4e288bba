#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Configs/AnalyticsKeys.h"

namespace game::Configs {

// The analytics keys per platform (content/configs/AnalyticsConfig.json); the game reads the Android set.
//
// The shipped file carries empty secrets. A machine that has real keys puts them in
// "<data dir>/AnalyticsConfig.local.json" (same form, any subset of the members), which ApplyLocalOverride
// lays over the shipped values.
class AnalyticsConfig {
    ENGINE_TYPE_NAME(AnalyticsConfig)

public:
    static constexpr std::string_view LOCAL_OVERRIDE_FILE = "AnalyticsConfig.local.json";

    const AnalyticsKeys& AndroidAnalyticsKeys() const { return _androidAnalyticsKeys; }
    const AnalyticsKeys& IOSAnalyticsKeys() const { return _iOSAnalyticsKeys; }

    // Reads LOCAL_OVERRIDE_FILE from `dataDir` when it exists. A file that does not decode changes
    // nothing and logs an error that names the file only (never its content).
    void ApplyLocalOverride(const std::filesystem::path& dataDir);

    ENGINE_FIELDS(AnalyticsConfig);

private:
    AnalyticsKeys _androidAnalyticsKeys;
    AnalyticsKeys _iOSAnalyticsKeys;
};

}  // namespace game::Configs
