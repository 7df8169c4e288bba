/*
 * Stands in for haptic playback by writing each request to the log. One process-wide switch
 * decides whether a pattern counts as played, and a skipped one is logged as well, so the log
 * shows every request.
 */
#include "vendors/haptics/Haptics.h"

#include "engine/core/Log.h"

namespace vendors::haptics {

namespace {
// Haptics start switched on. The flag has no lock, so use it from one thread.
bool g_active = true;
}  // namespace

void Haptics::Play(HapticPattern pattern, bool fallbackVibration, bool gamepadRumble) {
    if (!g_active) {
        engine::Log::Info("Haptics: {0} not played (haptics off)", ToString(pattern));
        return;
    }
    engine::Log::Info("Haptics: play {0} (fallback vibration {1}, gamepad rumble {2})", ToString(pattern),
                      fallbackVibration, gamepadRumble);
}

void Haptics::SetHapticsActive(bool active) {
    g_active = active;
    engine::Log::Info("Haptics: {0}", active ? "on" : "off");
}

bool Haptics::IsHapticsActive() {
    return g_active;
}

}  // namespace vendors::haptics
