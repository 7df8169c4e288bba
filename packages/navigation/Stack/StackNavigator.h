#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "packages/navigation/Base/BaseNavigator.h"
#include "packages/navigation/Stack/ScreensStack.h"
#include "packages/navigation/Stack/StackScreen.h"
#include "packages/navigation/Stack/StackScreensInstancesManager.h"
#include "packages/navigation/Utils/NavigationEvents/NavigationEventsProvider.h"

namespace engine {
class DiContainer;
}

namespace game::Navigation::Stack {

// The full-size screens of one screen area as a stack: the top screen is active, those under it stay
// alive (told they became inactive). Each screen gets its own child container below the container of
// the screen that was on top when it was pushed. Operations return as soon as they have started the
// screens' lifecycle steps; later steps run from each step's completion:
//   Push:      event(new); new.OnAppear -> [previous.OnBecameInactive ->] new.OnBecameActive
//   Pop:       event(new top or null); popped.OnDisappear -> popped.OnBecameInactive -> release
//              -> top.OnBecameActive (the top read again then)
//   ReplaceWith: replaced.OnDisappear -> replaced.OnBecameInactive -> release; event(new);
//              new.OnAppear -> new.OnBecameActive
//   ResetTo:   every screen, top first: OnBecameInactive -> release; then Push on the empty stack
// Screen steps that finish later (animations) reach the navigator through a weak handle: a navigator gone
// by then (its container disposed with the scene) is left alone.
class StackNavigator final : public engine::Uses<engine::DiContainer, StackScreensInstancesManager>,
                             public Base::BaseNavigator<StackScreen>,
                             public std::enable_shared_from_this<StackNavigator> {
    ENGINE_TYPE_NAME(StackNavigator)

public:
    StackNavigator();

    StackScreen* Current() const override;
    Utils::Events::INavigationEventsProvider<StackScreen>& EventsProvider() override {
        return _eventsProvider;
    }
    using BaseNavigator::NavigateTo;
    StackScreen& NavigateTo(const Type& type, const Base::ContextDecorator& decorator) override {
        return Push(type, decorator);
    }
    void Back() override { Pop(); }

    std::size_t StackSize() const noexcept { return _screensStack.Count(); }

    template <class T>
    T& Push(const Base::ContextDecorator& decorator = {}) {
        return static_cast<T&>(Push(Type::template Of<T>(), decorator));
    }
    StackScreen& Push(const Type& type, const Base::ContextDecorator& decorator);

    // Throws std::logic_error on an empty stack, before anything changes.
    void Pop();

    // Throws std::logic_error on an empty stack, before anything changes.
    template <class T>
    T& ReplaceWith(const Base::ContextDecorator& decorator = {}) {
        return static_cast<T&>(ReplaceWith(Type::template Of<T>(), decorator));
    }
    StackScreen& ReplaceWith(const Type& type, const Base::ContextDecorator& decorator);

    template <class T>
    T& ResetTo(const Base::ContextDecorator& decorator = {}) {
        return static_cast<T&>(ResetTo(Type::template Of<T>(), decorator));
    }
    StackScreen& ResetTo(const Type& type, const Base::ContextDecorator& decorator);

private:
    StackScreen& MakeScreen(const Type& type, const Base::ContextDecorator& decorator);
    void AddScreenToStack(StackScreen& screen);
    // OnDisappear -> OnBecameInactive -> release, then `after` (at once for a destroyed screen).
    void Close(StackScreen* screen, std::function<void()> after);

    ScreensStack _screensStack;
    Utils::Events::NavigationEventsProvider<StackScreen> _eventsProvider;
};

}  // namespace game::Navigation::Stack
