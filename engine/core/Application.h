#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class InternetReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Application state of the current Runtime, set by the platform and read by the game.
//
// The platform reports focus, pause and quit with NotifyFocus / NotifyPause / NotifyQuit (at any time,
// usually from its input poll). Each first calls the callback (OnApplicationFocus / OnApplicationPause
// / OnApplicationQuit) of every active, enabled, awake component in creation order, then raises the
// event for services (FocusChanged / PauseChanged / Quitting). Repeating the current focus or pause
// state is ignored. The game asks to end with Quit(); the platform polls QuitRequested().
class Application {
public:
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    static void NotifyQuit();

    static bool IsFocused();
    static bool IsPaused();
    static bool IsQuitting();
    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    static Event<>& Quitting();

    static void Quit();
    static bool QuitRequested();

    // Frames per second the platform aims at; -1 = platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static InternetReachability GetInternetReachability();
    static void SetInternetReachability(InternetReachability reachability);
    // True unless NotReachable.
    static bool IsInternetReachable();

    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& Version();
    static void SetVersion(std::string version);

    // Opens a URL in the system browser through the handler the platform set (else logs it).
    static void OpenURL(std::string_view url);
    static void SetOpenUrlHandler(std::function<void(std::string_view)> handler);
};

}  // namespace engine
