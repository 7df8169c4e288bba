/*
 * Builds the prefixed names under which Storage keeps its preferences.
 */
#include "packages/services-sdk/Core/Utils/StorageUtils.h"

namespace game::OrbexSdk::Core::Utils {

std::string StorageUtils::GetKey(std::string_view key) {
    std::string out(PREFIX);
    out += key;
    return out;
}

}  // namespace game::OrbexSdk::Core::Utils
