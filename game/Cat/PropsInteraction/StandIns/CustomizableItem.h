/*
 * Declares a component that is also an ICustomizable, so code that carries or wears items can work
 * through the interface alone.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/Cat/PropsInteraction/StandIns/ICustomizable.h"

namespace game::Cat::PropsInteraction {

// A carriable customisation item: stand-in until the customisation items exist.
class CustomizableItem final : public engine::Component, public ICustomizable {
    ENGINE_COMPONENT(CustomizableItem)

public:
    // These three are looked up by name through LayerMask, so each must match a layer defined in
    // the project.
    static constexpr const char* CARRIED_LAYER = "Customizable";
    static constexpr const char* REST_LAYER = "Default";
    static constexpr const char* ON_CAT_LAYER = "CustomizationOnCat";

    const std::string& ItemType() const override { return _itemType; }
    engine::Transform& Transform() override;
    void Connect() override;
    void Disconnect() override;

    ENGINE_FIELDS(CustomizableItem);

private:
    std::string _itemType;
};

}  // namespace game::Cat::PropsInteraction
