#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/di/DiContainer.h"

namespace game::Utils::Commands {

// A gameplay command: made through the container when needed and run by Execute. A command that
// decides synchronously signals its result by throwing.
class Command {
public:
    virtual ~Command() = default;
    virtual engine::Task<> Execute() = 0;

    // A new T made through the container, which gives T its Uses list; it is not bound there.
    template <class T>
    static std::shared_ptr<T> Create(engine::DiContainer& withContainer) {
        static_assert(std::is_base_of_v<Command, T>, "Create makes commands");
        return withContainer.Instantiate<T>();
    }
    // The same, with extra objects (shared pointers or values) handed to the dependencies of their type
    // in place of the container's bindings.
    template <class T, class... Extra>
    static std::shared_ptr<T> Create(engine::DiContainer& withContainer, Extra&&... extraArgs) {
        static_assert(std::is_base_of_v<Command, T>, "Create makes commands");
        return withContainer.Instantiate<T>(std::forward<Extra>(extraArgs)...);
    }
};

}  // namespace game::Utils::Commands
