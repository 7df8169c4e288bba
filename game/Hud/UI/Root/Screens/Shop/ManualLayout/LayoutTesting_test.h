#pragma once

// Small UI trees made in code for the layout and scroller tests.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Printers_test.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::Testing {

// An object with a UI rectangle of `size` under `parent` (a root when null).
inline engine::ui::RectTransform& MakeRect(const std::string& name, engine::Transform* parent,
                                           const engine::Vector2& size = {100.0f, 100.0f}) {
    engine::GameObject& object =
        parent != nullptr ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// Adds layout component T to the rectangle's object.
template <class T>
T& Add(engine::ui::RectTransform& rect) {
    return rect.GetGameObject().AddComponent<T>();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::Testing
