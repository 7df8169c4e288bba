/*
 * Reads and writes the SDK's preferences, passing each key through StorageUtils::GetKey. The
 * runtime is looked up on every call, so values follow whichever OrbexRuntime is current.
 */
#include "packages/services-sdk/Core/Utils/Storage.h"

#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/StorageUtils.h"

namespace game::OrbexSdk::Core::Utils {

bool Storage::GetBool(std::string_view key) {
    // The default 0 makes an absent key false; any other integer, negative ones included, reads as
    // true.
    return OrbexRuntime::Current().Preferences().GetInt(StorageUtils::GetKey(key), 0) != 0;
}

void Storage::SetBoot(std::string_view key, bool value) {
    OrbexRuntime::Current().Preferences().SetInt(StorageUtils::GetKey(key), value ? 1 : 0);
}

std::string Storage::GetString(std::string_view key) {
    return OrbexRuntime::Current().Preferences().GetString(StorageUtils::GetKey(key), "");
}

void Storage::SetString(std::string_view key, std::string_view value) {
    OrbexRuntime::Current().Preferences().SetString(StorageUtils::GetKey(key), value);
}

}  // namespace game::OrbexSdk::Core::Utils
