#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
class Template;
class Transform;
}  // namespace engine

namespace game::OffersSystem {

// What an offer modal shows of one thing an offer grants.
struct OfferItemData {
    std::shared_ptr<engine::Sprite> Icon;
    int Amount = 0;
    bool Unlimited = false;
    friend bool operator==(const OfferItemData&, const OfferItemData&) = default;
};

// One content icon of an offer modal with its count, or the unlimited mark.
class OfferItem final : public engine::Component {
    ENGINE_COMPONENT(OfferItem)

public:
    // A copy of the template under `parent`, shown with `data`; null, logged, when the template has no
    // OfferItem.
    static OfferItem* Create(const engine::Template& itemTemplate, engine::Transform& parent,
                             const OfferItemData& data);

    void Setup(const OfferItemData& data);
    const OfferItemData& Data() const { return _data; }
    ENGINE_FIELDS(OfferItem);

private:
    OfferItemData _data;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _amount;
    engine::Ref<engine::GameObject> _unlimCounter;
    engine::Ref<engine::GameObject> _defaultCounter;
};

}  // namespace game::OffersSystem
