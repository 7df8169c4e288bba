#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/Utils/UI/MissingComponentError.h"

namespace game::Utils::UI {

class UIHelper {
public:
    static engine::Color GetColorWithAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    static std::array<engine::Vector3, 4> GetRectTransformCorners(const engine::ui::RectTransform& rt) {
        return rt.GetWorldCorners();
    }
    // The mean of the bottom-left and top-right world corners.
    static engine::Vector2 GetRectTransformCenter(const engine::ui::RectTransform& rt);
    // (bottom-left x, mean y of the left corners).
    static engine::Vector2 GetRectTransformLeft(const engine::ui::RectTransform& rt);
    // (bottom-right x, mean y of the right corners).
    static engine::Vector2 GetRectTransformRight(const engine::ui::RectTransform& rt);

    // Keeps `element` inside `parent` horizontally while following the viewport's left edge.
    static void ClampHorizontalPositionWithinParentAndViewport(engine::ui::RectTransform& element,
                                                               const engine::ui::RectTransform& parent,
                                                               const engine::ui::RectTransform& viewport);

    // The first `count` items of `itemsPool`, switched on (copies of the template's T made under
    // `root` when the pool is short), each passed to `forEach`; the rest of the pool switched off.
    // MissingComponentError when the template has no T.
    template <class T>
    static std::vector<T*> UpdateList(int count, engine::GameObject& templateObject,
                                      std::vector<T*>& itemsPool, engine::Transform* root,
                                      const std::function<void(int, T&)>& forEach = {}) {
        static_assert(std::is_base_of_v<engine::Component, T>, "list items are components");
        T* component = templateObject.GetComponent<T>();
        if (!component) {
            throw MissingComponentError("The template " + templateObject.Name() +
                                        " does not contain the required component " + ComponentName<T>() +
                                        ".");
        }
        std::vector<T*> result;
        for (int i = 0; i < count; ++i) {
            const std::size_t index = static_cast<std::size_t>(i);
            T* item = nullptr;
            if (index < itemsPool.size()) {
                item = itemsPool[index];
            } else {
                item = &engine::Instantiate(*component, root);
                itemsPool.push_back(item);
            }
            item->GetGameObject().SetActive(true);
            result.push_back(item);
            if (forEach) {
                forEach(i, *item);
            }
        }
        for (std::size_t i = count > 0 ? static_cast<std::size_t>(count) : 0; i < itemsPool.size(); ++i) {
            itemsPool[i]->GetGameObject().SetActive(false);
        }
        return result;
    }
    // The same with a component as the template.
    template <class T>
    static std::vector<T*> UpdateList(int count, const T& templateComponent, std::vector<T*>& itemsPool,
                                      engine::Transform* root,
                                      const std::function<void(int, T&)>& forEach = {}) {
        return UpdateList<T>(count, templateComponent.GetGameObject(), itemsPool, root, forEach);
    }

private:
    template <class T>
    static std::string ComponentName() {
        if constexpr (engine::HasTypeName<T>) {
            return std::string(engine::TypeName<T>());
        } else {
            return "of the list";
        }
    }
};

}  // namespace game::Utils::UI
