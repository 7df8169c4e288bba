#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace game::Navigation::Base {

// The namespace-qualified name of a class, for messages.
std::string QualifiedName(const std::type_info& type);

// A screen class asked of a navigator whose screens derive from TBaseScreen: its short (declared)
// name, which keys the pools, its qualified name for messages, and how to find it on an object.
template <class TBaseScreen>
struct ScreenType {
    std::string_view ShortName;
    std::string FullName;
    TBaseScreen* (*Find)(const engine::GameObject& root);

    template <class TScreen>
    static const ScreenType& Of() {
        static_assert(std::is_base_of_v<TBaseScreen, TScreen>, "the screen class does not fit the navigator");
        static const ScreenType type{
            engine::TypeName<TScreen>(), QualifiedName(typeid(TScreen)),
            [](const engine::GameObject& root) -> TBaseScreen* { return root.GetComponent<TScreen>(); }};
        return type;
    }
};

}  // namespace game::Navigation::Base
