#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Color.h"
#include "game/Care/WashingZone/SoapType.h"

namespace engine {
class Sprite;
}

namespace game::WashingZone {

// The looks of one soap kind (editor data).
struct SoapConfigData {
    ENGINE_TYPE_NAME(SoapConfigData)
    // The kind's picture (price panel, rewards screen); empty for a plain icon.
    engine::AssetReference Icon;
    SoapType Type = SoapType::BLUE;
    // Key of the template of the kind's soap object (a Soap on its root).
    engine::TemplateName SoapTemplate;
    // The colour of the kind's bubbles.
    engine::Color PaintMaterial = engine::Color::white;
    // The registered mesh of the kind's bubbles; empty keeps the round bubble.
    std::string BubbleMesh;
    ENGINE_FIELDS(SoapConfigData);

    std::shared_ptr<engine::Sprite> IconSprite() const;
};

// The soap catalogue: content/configs/SoapConfig.json.
struct SoapConfig {
    ENGINE_TYPE_NAME(SoapConfig)
    std::vector<SoapConfigData> Soaps;
    ENGINE_FIELDS(SoapConfig);

    // The kind's first entry, or null.
    const SoapConfigData* GetSoapData(SoapType type) const;
};

}  // namespace game::WashingZone
