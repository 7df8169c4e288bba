#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class Component;

namespace anim_detail {
template <class F>
struct EventMethodArg;
template <class R>
struct EventMethodArg<R()> {
    using type = void;
};
template <class R, class A>
struct EventMethodArg<R(A)> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace anim_detail

class GameObject;

// Named methods that animation events call. A class registers its receivers once:
//
//     AnimationEventRegistry::Register("LowJumpEnded", &CatAnimationEvents::LowJumpEnded);
//
// A method takes nothing, the event, a float, an int or a text (the event's parameter of that kind).
// An event calls the method of that name on every component of the animator's object that is of the
// registering class (or derived from it), enabled or not, in component order.
class AnimationEventRegistry {
public:
    using Invoker = std::function<bool(Component&, const AnimationEvent&)>;

    template <class T, class M>
    static void Register(std::string name, M T::*method) {
        using Arg = typename anim_detail::EventMethodArg<M>::type;
        static_assert(std::is_void_v<Arg> || std::is_same_v<Arg, AnimationEvent> ||
                          std::is_same_v<Arg, float> || std::is_same_v<Arg, int> ||
                          std::is_same_v<Arg, std::string>,
                      "an animation event method takes nothing, the event, a float, an int or a text");
        Add(std::move(name), [method](Component& c, const AnimationEvent& e) {
            T* target = dynamic_cast<T*>(&c);
            if (!target)
                return false;
            if constexpr (std::is_void_v<Arg>) {
                (target->*method)();
            } else if constexpr (std::is_same_v<Arg, AnimationEvent>) {
                (target->*method)(e);
            } else if constexpr (std::is_same_v<Arg, float>) {
                (target->*method)(e.floatParameter);
            } else if constexpr (std::is_same_v<Arg, int>) {
                (target->*method)(e.intParameter);
            } else {
                (target->*method)(e.stringParameter);
            }
            return true;
        });
    }

    // Calls the event's receivers on `object`; false when none took it.
    static bool Dispatch(GameObject& object, const AnimationEvent& event);
    static void Add(std::string name, Invoker invoker);
    // Forgets every registration (tests).
    static void Clear();
};

}  // namespace engine
