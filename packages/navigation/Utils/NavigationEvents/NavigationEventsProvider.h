/*
 * Keeps the listeners in an immutable list behind a shared pointer and replaces the whole list on
 * every change. Adding and removing build an edited copy and swap it in, while a notification
 * walks the list it took at its start. Listeners may therefore add or remove registrations from
 * inside a callback. A null pointer stands for having no listeners.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "packages/navigation/Utils/NavigationEvents/INavigationEventsProvider.h"

namespace game::Navigation::Utils::Events {

// Calls its listeners in registration order over the list as it was when the notification started.
// A listener that throws stops the notification: the exception reaches the navigator's caller.
template <class T>
class NavigationEventsProvider final : public INavigationEventsProvider<T> {
public:
    void AddOnActiveScreenChangeListener(const NavigationListener<T>& listener) override {
        if (!listener) {
            return;
        }
        auto next =
            _onActiveScreenChange ? std::make_shared<List>(*_onActiveScreenChange) : std::make_shared<List>();
        next->push_back(listener);
        _onActiveScreenChange = std::move(next);
    }

    void RemoveOnActiveScreenChangeListener(const NavigationListener<T>& listener) override {
        if (!_onActiveScreenChange) {
            return;
        }
        // Searching from the back finds the latest registration: with A, B, A, removing A erases
        // index 2 and leaves A, B. The index is tested before it is decremented, so the unsigned
        // value stays in range inside the body.
        for (std::size_t i = _onActiveScreenChange->size(); i-- > 0;) {
            if ((*_onActiveScreenChange)[i] == listener) {
                auto next = std::make_shared<List>(*_onActiveScreenChange);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _onActiveScreenChange = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void HandleActiveScreenChange(T* activeScreen) {
        if (!_onActiveScreenChange) {
            return;
        }
        // This second reference keeps the list alive if a callback replaces the member. A listener
        // removed midway is still called in this round.
        const std::shared_ptr<const List> snapshot = _onActiveScreenChange;
        const NavigationEvent<T> event{activeScreen};
        for (const NavigationListener<T>& listener : *snapshot) {
            listener(event);
        }
    }

    std::size_t ListenerCount() const { return _onActiveScreenChange ? _onActiveScreenChange->size() : 0; }

private:
    using List = std::vector<NavigationListener<T>>;
    std::shared_ptr<const List> _onActiveScreenChange;
};

}  // namespace game::Navigation::Utils::Events
