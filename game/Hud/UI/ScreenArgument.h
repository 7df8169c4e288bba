#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/di/Id.h"

namespace game::UI {

// A screen's argument is declared once as an engine::Id<T, "NAME">: the screen lists it (as
// engine::Optional<...>) among what it uses, and its decorator binds the value with BindArgument, which
// takes only a T (copied) or a std::shared_ptr<T> (shared with its owner). A misspelt id or another
// type then does not compile.
template <class Argument, class Value>
void BindArgument(engine::DiContainer& container, Value&& value) {
    using T = typename Argument::Type;
    using V = std::remove_cvref_t<Value>;
    static_assert(std::is_same_v<V, T> || std::is_same_v<V, std::shared_ptr<T>>,
                  "a screen argument is bound as its declared type");
    container.BindInstance(std::forward<Value>(value)).WithId(std::string(Argument::ID));
}

}  // namespace game::UI
