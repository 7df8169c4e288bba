#pragma once

#include "packages/navigation/Utils/NavigationEvents/NavigationListener.h"

namespace game::Navigation::Utils::Events {

// A navigator's active-screen notification. Adding a listener twice registers it twice; removing
// takes away its most recent registration; removing one that is not registered does nothing.
template <class T>
class INavigationEventsProvider {
public:
    virtual ~INavigationEventsProvider() = default;
    virtual void AddOnActiveScreenChangeListener(const NavigationListener<T>& listener) = 0;
    virtual void RemoveOnActiveScreenChangeListener(const NavigationListener<T>& listener) = 0;
};

}  // namespace game::Navigation::Utils::Events
