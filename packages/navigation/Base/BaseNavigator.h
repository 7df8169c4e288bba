#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Ref.h"
#include "packages/navigation/Base/BaseScreensInstancesManager.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Base/ScreenType.h"
#include "packages/navigation/Utils/NavigationEvents/INavigationEventsProvider.h"
#include "packages/navigation/Utils/NavigationEvents/NavigationListener.h"

namespace game::Navigation::Base {

// What both navigators share: the active screen, its change events, opening and closing the
// navigator's way, and close requests. Main thread only; listeners and lifecycle callbacks may call
// the navigator again from inside a notification.
template <class T>
class BaseNavigator {
public:
    using Type = ScreenType<T>;
    using Listener = Utils::Events::NavigationListener<T>;

    // A pending close request: the task handed to every requester and the listener that closes.
    struct CloseDelegate {
        engine::TaskCompletionSource<void> Awaiter;
        Listener Action;
    };

    virtual ~BaseNavigator() = default;
    BaseNavigator(const BaseNavigator&) = delete;
    BaseNavigator& operator=(const BaseNavigator&) = delete;

    // The active screen, or null.
    virtual T* Current() const = 0;
    virtual Utils::Events::INavigationEventsProvider<T>& EventsProvider() = 0;

    // Opens a TScreen the navigator's way (stack: push; queue: enqueue).
    template <class TScreen>
    TScreen& NavigateTo(const ContextDecorator& decorator = {}) {
        return static_cast<TScreen&>(NavigateTo(Type::template Of<TScreen>(), decorator));
    }
    virtual T& NavigateTo(const Type& type, const ContextDecorator& decorator) = 0;
    // Closes the active screen the navigator's way (stack: pop; queue: dequeue).
    virtual void Back() = 0;

    // Closes the screen now when it is active (the task is complete), else the next time it becomes
    // active. Requests for one screen are merged. A request whose screen the navigator releases
    // without it becoming active again completes then, without closing anything.
    engine::Task<void> CreateCloseRequest(T* screenToClose) {
        if (screenToClose == nullptr) {
            throw std::invalid_argument("CreateCloseRequest: screenToClose is null");
        }
        if (screenToClose == Current()) {
            Back();
            return engine::Task<void>::Completed();
        }
        if (CloseDelegate* pending = FindCloseDelegate(screenToClose)) {
            return pending->Awaiter.GetTask();
        }
        engine::Ref<T> screen(screenToClose);
        CloseDelegate pending;
        pending.Action = Listener([this, screen](const Utils::Events::NavigationEvent<T>& event) {
            HandleCloseRequestEvent(screen, event);
        });
        _closeDelegates.emplace_back(screen, pending);
        EventsProvider().AddOnActiveScreenChangeListener(pending.Action);
        return pending.Awaiter.GetTask();
    }

    std::size_t PendingCloseRequestCount() const { return _closeDelegates.size(); }

protected:
    BaseNavigator(std::shared_ptr<BaseScreensInstancesManager<T>> screensInstancesManager,
                  Utils::Events::INavigationEventsProvider<T>& eventsProvider)
        : _screensInstancesManager(std::move(screensInstancesManager)), _eventsProvider(&eventsProvider) {}

    T& GetInstanceFor(const Type& type, std::shared_ptr<engine::DiContainer> container,
                      const ContextDecorator& decorator) {
        return _screensInstancesManager->GetInstanceFor(type, std::move(container), decorator);
    }

    void ReleaseInstance(T& screen) {
        DropCloseRequest(&screen);
        _screensInstancesManager->ReleaseInstance(screen);
    }

    BaseScreensInstancesManager<T>& ScreensInstancesManager() const { return *_screensInstancesManager; }

private:
    using Entry = std::pair<engine::Ref<T>, CloseDelegate>;

    CloseDelegate* FindCloseDelegate(const T* screen) {
        for (Entry& entry : _closeDelegates) {
            if (entry.first.Get() == screen) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    void HandleCloseRequestEvent(const engine::Ref<T>& screen,
                                 const Utils::Events::NavigationEvent<T>& event) {
        if (event.screen == nullptr || screen.Get() != event.screen) {
            return;
        }
        CloseDelegate* pending = FindCloseDelegate(event.screen);
        if (pending == nullptr) {
            return;
        }
        // Off the table first, so that the release inside Back does not count it as dropped.
        CloseDelegate request = *pending;
        Erase(screen);
        try {
            Back();
        } catch (...) {
            _eventsProvider->RemoveOnActiveScreenChangeListener(request.Action);
            throw;
        }
        _eventsProvider->RemoveOnActiveScreenChangeListener(request.Action);
        request.Awaiter.TrySetResult();
    }

    // A request whose screen leaves the navigator is done: its listener goes, its task completes.
    void DropCloseRequest(const T* screen) {
        for (auto it = _closeDelegates.begin(); it != _closeDelegates.end(); ++it) {
            if (it->first.Get() == screen) {
                CloseDelegate request = it->second;
                _closeDelegates.erase(it);
                _eventsProvider->RemoveOnActiveScreenChangeListener(request.Action);
                request.Awaiter.TrySetResult();
                return;
            }
        }
    }

    void Erase(const engine::Ref<T>& screen) {
        for (auto it = _closeDelegates.begin(); it != _closeDelegates.end(); ++it) {
            if (it->first == screen) {
                _closeDelegates.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<BaseScreensInstancesManager<T>> _screensInstancesManager;
    Utils::Events::INavigationEventsProvider<T>* _eventsProvider;
    std::vector<Entry> _closeDelegates;
};

}  // namespace game::Navigation::Base
