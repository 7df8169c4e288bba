#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Base/BaseNavigator.h"
#include "packages/navigation/Queue/QueueScreen.h"
#include "packages/navigation/Queue/QueueScreensInstancesManager.h"
#include "packages/navigation/Queue/ScreensQueue.h"
#include "packages/navigation/Utils/NavigationEvents/NavigationEventsProvider.h"

namespace engine {
class DiContainer;
}

namespace game::Navigation::Queue {

// Modals one at a time, first come first shown: the front modal is shown and active; the ones behind
// it are made (injected, controllers alive) but wait deactivated, without events or lifecycle steps.
//   Enqueue into an empty queue: event(new); activate; new.OnAppear -> new.OnBecameActive
//   Dequeue: removed.OnDisappear -> removed.OnBecameInactive -> release; event(next or null);
//            activate next; next.OnAppear -> next.OnBecameActive
// A modal's steps that finish later reach the navigator through a weak handle, as in StackNavigator.
class QueueNavigator final : public engine::Uses<engine::DiContainer, QueueScreensInstancesManager>,
                             public Base::BaseNavigator<QueueScreen>,
                             public std::enable_shared_from_this<QueueNavigator> {
    ENGINE_TYPE_NAME(QueueNavigator)

public:
    QueueNavigator();

    QueueScreen* Current() const override;
    Utils::Events::INavigationEventsProvider<QueueScreen>& EventsProvider() override {
        return _eventsProvider;
    }
    using BaseNavigator::NavigateTo;
    QueueScreen& NavigateTo(const Type& type, const Base::ContextDecorator& decorator) override {
        return Enqueue(type, decorator);
    }
    void Back() override { Dequeue(); }

    std::size_t QueueSize() const noexcept { return _screensQueue.Count(); }

    template <class T>
    T& Enqueue(const Base::ContextDecorator& decorator = {}) {
        return static_cast<T&>(Enqueue(Type::template Of<T>(), decorator));
    }
    QueueScreen& Enqueue(const Type& type, const Base::ContextDecorator& decorator);

    // Throws std::logic_error on an empty queue, before anything changes.
    void Dequeue();

private:
    void Show(QueueScreen& screen);

    ScreensQueue _screensQueue;
    Utils::Events::NavigationEventsProvider<QueueScreen> _eventsProvider;
};

}  // namespace game::Navigation::Queue
