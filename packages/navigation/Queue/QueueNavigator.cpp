/*
 * Shows queued modals one at a time. Enqueue makes an instance at once but shows it only if no
 * current modal is found; Dequeue starts the closing steps of the front modal, announces its
 * successor and then shows that one. In both paths the active screen event comes before the modal
 * appears, so listeners can still change the queue. Step callbacks hold Refs and a weak pointer,
 * since a step may finish after its modal or the navigator is gone.
 */
#include "packages/navigation/Queue/QueueNavigator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"

namespace game::Navigation::Queue {

QueueNavigator::QueueNavigator() : BaseNavigator(Get<QueueScreensInstancesManager>(), _eventsProvider) {}

QueueScreen* QueueNavigator::Current() const {
    const ScreensQueueItem* front = _screensQueue.Current();
    return front ? front->Screen.Get() : nullptr;
}

void QueueNavigator::Show(QueueScreen& screen) {
    screen.GetGameObject().SetActive(true);
    engine::Ref<QueueScreen> shown(&screen);
    screen.OnAppear([shown] {
        if (QueueScreen* front = shown.Get()) {
            front->OnBecameActive({});
        }
    });
}

QueueScreen& QueueNavigator::Enqueue(const Type& type, const Base::ContextDecorator& decorator) {
    QueueScreen& screen = GetInstanceFor(type, Get<engine::DiContainer>()->CreateChild(), decorator);
    screen.SetNavigator(this);
    screen.GetTransform().SetAsLastSibling();
    // Read before the push, because afterwards the new modal itself would be the current one.
    const bool wasEmpty = Current() == nullptr;
    _screensQueue.Enqueue(screen);
    if (wasEmpty) {
        _eventsProvider.HandleActiveScreenChange(&screen);
        Show(screen);
    } else {
        // A reused pooled instance arrives already activated, so waiting modals have to be hidden
        // here.
        screen.GetGameObject().SetActive(false);
    }
    return screen;
}

void QueueNavigator::Dequeue() {
    if (QueueScreen* removed = _screensQueue.Dequeue()) {
        engine::Ref<QueueScreen> closing(removed);
        const std::weak_ptr<QueueNavigator> self = weak_from_this();
        removed->OnDisappear([self, closing] {
            if (QueueScreen* disappeared = closing.Get(); disappeared && !self.expired()) {
                disappeared->OnBecameInactive([self, closing] {
                    // The lock keeps the navigator alive until the release has returned.
                    const std::shared_ptr<QueueNavigator> navigator = self.lock();
                    QueueScreen* inactive = closing.Get();
                    if (navigator && inactive) {
                        navigator->ReleaseInstance(*inactive);
                    }
                });
            }
        });
    }
    // Held as a Ref because listeners run before Show and may destroy the modal.
    engine::Ref<QueueScreen> next(Current());
    _eventsProvider.HandleActiveScreenChange(next.Get());
    // A close request run by the event may have taken `next` off already (and shown the one after it).
    QueueScreen* front = next.Get();
    if (front != nullptr && Current() == front) {
        Show(*front);
    }
}

}  // namespace game::Navigation::Queue
