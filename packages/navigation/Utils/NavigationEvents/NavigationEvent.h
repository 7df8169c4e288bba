#pragma once

namespace game::Navigation::Utils::Events {

// The screen that has just become active, or null when the navigator has become empty.
template <class T>
struct NavigationEvent {
    T* screen = nullptr;
};

}  // namespace game::Navigation::Utils::Events
