#include "game/Cat/PropsInteraction/StandIns/CustomizationService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/Cat/PropsInteraction/StandIns/ICustomizable.h"

namespace game::Cat::PropsInteraction {

void CustomizationService::PutOn(ICustomizable& item) {
    const std::string type = item.ItemType();
    engine::Object::Destroy(&item.Transform().GetGameObject());
    // One worn item per type: the item types here carry no slot, so the same type is replaced.
    _worn.erase(std::remove(_worn.begin(), _worn.end(), type), _worn.end());
    _worn.push_back(type);
    AddFound(type);
}

void CustomizationService::AddFoundCustomizationItem(ICustomizable& item) {
    const std::string type = item.ItemType();
    engine::Object::Destroy(&item.Transform().GetGameObject());
    AddFound(type);
}

void CustomizationService::AddFound(const std::string& type) {
    if (std::find(_found.begin(), _found.end(), type) == _found.end()) {
        _found.push_back(type);
    }
}

}  // namespace game::Cat::PropsInteraction
