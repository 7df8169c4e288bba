#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/Monetisation/Customization/CustomizationItemLoaderService.h"
#include "game/Monetisation/Customization/ICustomizable.h"

#include <vector>

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game::Customization {

// A customisation item lying in a location, to be dragged onto the cat or tapped to be found.
class CustomizationItem final : public engine::Component, public ICustomizable {
    ENGINE_COMPONENT(CustomizationItem)

public:
    static constexpr const char* ON_CAT_LAYER_NAME = "CustomizationOnCat";
    static constexpr const char* DEFAULT_LAYER_NAME = "Default";
    static constexpr const char* CUSTOMIZABLE_LAYER_NAME = "Customizable";

    CustomizationItemType ItemType() const override { return _itemType; }
    engine::Transform& Transform() override { return GetTransform(); }
    void Connect() override;
    void Disconnect() override;

    ENGINE_FIELDS(CustomizationItem);

private:
    void SetItemLayer(int layer);

    CustomizationItemType _itemType = CustomizationItemType::None;
    engine::Ref<engine::GameObject> _renderer;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

// Entry of the cat's item models: the child object that shows one item.
struct CustomizationItemObject {
    CustomizationItemType ItemType = CustomizationItemType::None;
    engine::Ref<engine::GameObject> Object;

    ENGINE_FIELDS(CustomizationItemObject);
};

// On the cat: switches on the model (the objects of its entries) of each item loaded and off the model of
// each item unloaded. Every model is a switched-off part of the cat's template.
class CatCustomizationItemsLoader final : public engine::Component,
                                          public engine::Uses<ICustomizationItemLoaderService> {
    ENGINE_COMPONENT(CatCustomizationItemsLoader)

public:
    void Construct();
    void OnDestroy() override;
    // The first object of `item`'s model, or null.
    engine::GameObject* ModelOf(CustomizationItemType item) const;

    ENGINE_FIELDS(CatCustomizationItemsLoader);

private:
    void Show(CustomizationItemType item, bool on);

    std::vector<CustomizationItemObject> _customizationGOItems;
    engine::EventHandle _loaded;
    engine::EventHandle _unloaded;
    bool _subscribed = false;
};

}  // namespace game::Customization
