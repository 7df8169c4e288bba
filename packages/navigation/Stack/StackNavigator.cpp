/*
 * Runs a stack of screens whose containers are nested, so a screen can resolve what the screens
 * under it were given. Each operation changes the stack first, then raises the active screen
 * event, and chains lifecycle steps through completion callbacks. Closing goes through Close,
 * which releases the instance after its last step, except in ResetTo, which skips the disappear
 * step. The callbacks may run long after the call returned, so they hold Refs and a weak pointer
 * to the navigator.
 */
#include "packages/navigation/Stack/StackNavigator.h"

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"

namespace game::Navigation::Stack {

StackNavigator::StackNavigator() : BaseNavigator(Get<StackScreensInstancesManager>(), _eventsProvider) {}

StackScreen* StackNavigator::Current() const {
    const ScreensStackItem* top = _screensStack.Current();
    return top ? top->Screen.Get() : nullptr;
}

// Must run before the new screen is on the stack, since the current top supplies the parent
// container. Without a top, or if the top has no container, the navigator's own container is the
// parent.
StackScreen& StackNavigator::MakeScreen(const Type& type, const Base::ContextDecorator& decorator) {
    StackScreen* top = Current();
    engine::DiContainer& parent = top && top->context ? *top->context : *Get<engine::DiContainer>();
    std::shared_ptr<engine::DiContainer> context = parent.CreateChild();
    StackScreen& screen = GetInstanceFor(type, context, decorator);
    // The screen shares ownership of its container; for a reused screen this replaces the one from
    // its previous use.
    screen.context = std::move(context);
    return screen;
}

void StackNavigator::AddScreenToStack(StackScreen& screen) {
    screen.SetNavigator(this);
    // Count is taken before the push, so it equals the new screen's position: 0 for the first
    // screen, 1 for the second.
    screen.GetTransform().SetSiblingIndex(_screensStack.Count());
    _screensStack.Push(screen);
}

void StackNavigator::Close(StackScreen* screen, std::function<void()> after) {
    // The entry's screen was destroyed earlier, so there are no steps to run, but the follow-up
    // must still happen, for instance to activate the screen below.
    if (screen == nullptr) {
        if (after) {
            after();
        }
        return;
    }
    engine::Ref<StackScreen> closing(screen);
    const std::weak_ptr<StackNavigator> self = weak_from_this();
    screen->OnDisappear([self, closing, after = std::move(after)] {
        if (StackScreen* disappeared = closing.Get(); disappeared && !self.expired()) {
            disappeared->OnBecameInactive([self, closing, after] {
                // Holding the lock keeps the navigator alive through the release and `after`,
                // which in Pop captures a plain `this`.
                const std::shared_ptr<StackNavigator> navigator = self.lock();
                if (!navigator) {
                    return;
                }
                if (StackScreen* inactive = closing.Get()) {
                    navigator->ReleaseInstance(*inactive);
                }
                if (after) {
                    after();
                }
            });
        }
    });
}

StackScreen& StackNavigator::Push(const Type& type, const Base::ContextDecorator& decorator) {
    StackScreen& screen = MakeScreen(type, decorator);
    // Read before AddScreenToStack, after which Current() would be the new screen.
    engine::Ref<StackScreen> previous(Current());
    AddScreenToStack(screen);
    _eventsProvider.HandleActiveScreenChange(&screen);
    engine::Ref<StackScreen> pushed(&screen);
    const bool hadPrevious = previous.Get() != nullptr;
    screen.OnAppear([pushed, previous, hadPrevious] {
        if (hadPrevious) {
            if (StackScreen* below = previous.Get()) {
                below->OnBecameInactive([pushed] {
                    if (StackScreen* top = pushed.Get()) {
                        top->OnBecameActive({});
                    }
                });
                return;
            }
        }
        // Reached without a previous screen, or when it was destroyed while the new one appeared;
        // the new screen becomes active either way.
        if (StackScreen* top = pushed.Get()) {
            top->OnBecameActive({});
        }
    });
    return screen;
}

void StackNavigator::Pop() {
    StackScreen* popped = _screensStack.Pop();
    _eventsProvider.HandleActiveScreenChange(Current());
    // Close runs this only while the navigator lives.
    Close(popped, [this] {
        // A listener may have popped further during the event; with the stack empty by now,
        // nothing is activated.
        if (StackScreen* top = Current()) {
            top->OnBecameActive({});
        }
    });
}

StackScreen& StackNavigator::ReplaceWith(const Type& type, const Base::ContextDecorator& decorator) {
    // The old top leaves before MakeScreen, so the new screen's container hangs below the screen
    // underneath and not below the replaced one. If MakeScreen then throws, the stack stays one
    // entry shorter.
    Close(_screensStack.Pop(), {});
    StackScreen& screen = MakeScreen(type, decorator);
    AddScreenToStack(screen);
    _eventsProvider.HandleActiveScreenChange(&screen);
    engine::Ref<StackScreen> shown(&screen);
    screen.OnAppear([shown] {
        if (StackScreen* top = shown.Get()) {
            top->OnBecameActive({});
        }
    });
    return screen;
}

StackScreen& StackNavigator::ResetTo(const Type& type, const Base::ContextDecorator& decorator) {
    const std::vector<StackScreen*> removed = _screensStack.Reset();
    for (StackScreen* screen : removed) {
        if (screen == nullptr) {
            continue;
        }
        engine::Ref<StackScreen> leaving(screen);
        screen->OnBecameInactive([self = weak_from_this(), leaving] {
            const std::shared_ptr<StackNavigator> navigator = self.lock();
            StackScreen* inactive = leaving.Get();
            if (navigator && inactive) {
                navigator->ReleaseInstance(*inactive);
            }
        });
    }
    // The stack is empty here, so the new screen starts from the navigator's container and has no
    // previous screen to deactivate.
    return Push(type, decorator);
}

}  // namespace game::Navigation::Stack
