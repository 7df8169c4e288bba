/*
 * Puts the package's keys under one prefix and passes reads and writes to the preferences store
 * given by Use. Each typed accessor goes through GetKey and then Preferences, so a call made
 * before Use throws instead of losing data.
 */
#include "packages/analytics/Utils/Storage.h"

#include <stdexcept>

#include "engine/prefs/Preferences.h"

namespace game::Analytics::Utils {

namespace {
// Not owned: the store must outlive its use here.
engine::Preferences* g_preferences = nullptr;
}

void Storage::Use(engine::Preferences* preferences) {
    g_preferences = preferences;
}

bool Storage::HasStore() {
    return g_preferences != nullptr;
}

engine::Preferences& Storage::Preferences() {
    if (!g_preferences) {
        throw std::logic_error("analytics storage: no preferences store was given");
    }
    return *g_preferences;
}

std::string Storage::GetKey(std::string_view key) {
    std::string name(StoragePrefix);
    name.append("/").append(key);
    return name;
}

// An absent key reads as 0, which Session takes as no earlier session.
int Storage::GetInt(std::string_view key) {
    return Preferences().GetInt(GetKey(key), 0);
}

void Storage::SetInt(std::string_view key, int value) {
    Preferences().SetInt(GetKey(key), value);
}

std::string Storage::GetString(std::string_view key) {
    return Preferences().GetString(GetKey(key), "");
}

void Storage::SetString(std::string_view key, std::string_view value) {
    Preferences().SetString(GetKey(key), value);
}

}  // namespace game::Analytics::Utils
