/*
 * Holds application-wide flags, settings and events in one ApplicationState, looked up afresh on
 * every call. Platform notifications change a flag, broadcast to the Runtime's components and then
 * raise the matching event, while the remaining functions read or write a single field. Since the
 * state belongs to the current Runtime, values and event subscriptions do not follow when another
 * Runtime becomes current.
 */
#include "engine/core/Application.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

namespace {
// Without a Runtime the application state lives here.
ApplicationState& App() {
    // Built on first use and kept until the process ends. Nothing here copies it into a Runtime,
    // so a value set before one exists stays behind in the fallback.
    static ApplicationState fallback;
    RuntimeImpl* rt = RuntimeImpl::Current();
    return rt ? rt->app : fallback;
}
}  // namespace

void Application::NotifyFocus(bool hasFocus) {
    ApplicationState& app = App();
    if (app.focused == hasFocus)
        return;
    // Stored before anyone is told, so callbacks that ask IsFocused() see the new value and a
    // nested call with the same value returns at the check above.
    app.focused = hasFocus;
    if (RuntimeImpl* rt = RuntimeImpl::Current()) {
        rt->Broadcast("OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(hasFocus); });
    }
    app.focusChanged.Raise(hasFocus);
}

void Application::NotifyPause(bool paused) {
    ApplicationState& app = App();
    if (app.paused == paused)
        return;
    app.paused = paused;
    // Without a Runtime there are no components to call, but the event below is still raised.
    if (RuntimeImpl* rt = RuntimeImpl::Current()) {
        rt->Broadcast("OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); });
    }
    app.pauseChanged.Raise(paused);
}

void Application::NotifyQuit() {
    ApplicationState& app = App();
    if (app.quitting)
        return;
    // Nothing here clears this flag, so components and listeners hear of quitting at most once per
    // state.
    app.quitting = true;
    if (RuntimeImpl* rt = RuntimeImpl::Current()) {
        rt->Broadcast("OnApplicationQuit", [&](Component& c) { c.OnApplicationQuit(); });
    }
    app.quittingEvent.Raise();
}

bool Application::IsFocused() {
    return App().focused;
}
bool Application::IsPaused() {
    return App().paused;
}
bool Application::IsQuitting() {
    return App().quitting;
}
Event<bool>& Application::FocusChanged() {
    return App().focusChanged;
}
Event<bool>& Application::PauseChanged() {
    return App().pauseChanged;
}
Event<>& Application::Quitting() {
    return App().quittingEvent;
}

void Application::Quit() {
    // Only records the wish: no callback or event runs until the platform calls NotifyQuit().
    App().quitRequested = true;
}
bool Application::QuitRequested() {
    return App().quitRequested;
}

int Application::TargetFrameRate() {
    return App().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates are all stored as -1, so 0 and -5 both read back as -1, while 60
    // stays 60.
    App().targetFrameRate = fps <= 0 ? -1 : fps;
}

InternetReachability Application::GetInternetReachability() {
    return App().reachability;
}
void Application::SetInternetReachability(InternetReachability reachability) {
    App().reachability = reachability;
}
bool Application::IsInternetReachable() {
    return App().reachability != InternetReachability::NotReachable;
}

const std::string& Application::PersistentDataPath() {
    // Refers to the live string, not a copy: a later set changes what the caller sees, and the
    // reference must not outlive the state.
    return App().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    App().persistentDataPath = std::move(path);
}
const std::string& Application::Identifier() {
    return App().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    App().identifier = std::move(identifier);
}
const std::string& Application::Version() {
    return App().version;
}
void Application::SetVersion(std::string version) {
    App().version = std::move(version);
}

void Application::OpenURL(std::string_view url) {
    ApplicationState& app = App();
    // An empty handler counts as none, so passing an empty function to SetOpenUrlHandler brings
    // the logging back.
    if (app.openUrl) {
        app.openUrl(url);
    } else {
        Log::Info("OpenURL: {0}", url);
    }
}

void Application::SetOpenUrlHandler(std::function<void(std::string_view)> handler) {
    App().openUrl = std::move(handler);
}

}  // namespace engine
