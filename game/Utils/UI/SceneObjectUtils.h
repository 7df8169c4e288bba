#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game::Utils::UI {

class SceneObjectUtils {
public:
    // Appends the object of every direct child of `transform`, in child order.
    static void GetChildObjects(const engine::Transform& transform,
                                std::vector<engine::GameObject*>& result) {
        for (engine::Transform* child : transform.Children()) {
            result.push_back(&child->GetGameObject());
        }
    }

    // Calls `value` with `t1` when it is set; an exception it throws is logged, not passed on.
    template <class T>
    static void SafeInvoke(const std::function<void(T)>& value, T t1) {
        if (!value) {
            return;
        }
        try {
            value(std::move(t1));
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
};

}  // namespace game::Utils::UI
