#pragma once

namespace engine {

// A change of the application's state reported by the platform.
struct ApplicationEvent {
    enum class Kind {
        Focus,  // Value: the application has the focus
        Pause,  // Value: the application is paused (minimised, sent to the background)
        Quit,   // the user or the system asks the application to end
    };

    Kind Type = Kind::Quit;
    bool Value = false;

    friend bool operator==(const ApplicationEvent&, const ApplicationEvent&) = default;
};

}  // namespace engine
