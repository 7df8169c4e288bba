#pragma once

#include "engine/core/TypeName.h"
#include "game/Inventory/ICollectableItemPicker.h"

namespace game::Inventory {

// Stand-in until collectables exist: it never holds an item and raises none of its events.
class CollectableItemPicker final : public ICollectableItemPicker {
    ENGINE_TYPE_NAME(CollectableItemPicker)

public:
    bool HasItem() const override { return false; }
    ItemPickerData CurrentItem() const override { return {}; }
    void ChangeItemVisibility(bool /*visible*/) override {}
    engine::Event<>& OnItemPicked() override { return _picked; }
    engine::Event<bool>& OnItemReleased() override { return _released; }
    engine::Event<>& OnItemDestroyInWorld() override { return _destroyed; }

private:
    engine::Event<> _picked;
    engine::Event<bool> _released;
    engine::Event<> _destroyed;
};

}  // namespace game::Inventory
