/*
 * Names the fields that the view configs read and write, and finds a picture by object name or by
 * state. A lookup takes the first matching entry, loads its pictures through one shared helper and
 * keeps them in a map, so later calls neither search nor load again.
 */
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"
#include "game/World/Inventory/CollectableViewConfig.h"
#include "game/World/Inventory/StatesViewConfig.h"

namespace game::Inventory {

namespace {

// An unset picture gives null quietly. An unreadable one is logged and gives null too, so one bad
// file does not stop the rest.
std::shared_ptr<engine::Sprite> Load(const engine::AssetReference& picture) {
    if (picture.IsEmpty()) {
        return nullptr;
    }
    try {
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(picture);
    } catch (const std::exception& error) {
        engine::Log::Error("Inventory: picture \"" + picture.Key() + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

}  // namespace

void CollectableViewData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ObjectType));
    v(ENGINE_FIELD(Sprite));
}

void CollectableViewConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Items));
}

std::shared_ptr<engine::Sprite> CollectableViewConfig::GetSpriteByObjectTypeName(
    const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    if (auto found = _loaded.find(name); found != _loaded.end()) {
        return found->second;
    }
    std::shared_ptr<engine::Sprite> sprite;
    for (const CollectableViewData& item : Items) {
        if (item.ObjectType == name) {
            sprite = Load(item.Sprite);
            break;
        }
    }
    // Null is kept as well, so an unknown name is searched for, and a bad picture logged, only
    // once.
    _loaded.emplace(name, sprite);
    return sprite;
}

void InventoryStateSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(State));
    v(ENGINE_FIELD(BorderSprite));
    v(ENGINE_FIELD(StateIcon));
}

void StatesViewConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StatesSettings));
}

bool StatesViewConfig::TryGetPictures(InteractableObjectsBase::StateType state, Pictures& pictures) const {
    if (auto found = _loaded.find(state); found != _loaded.end()) {
        pictures = found->second;
        return true;
    }
    for (const InventoryStateSettings& settings : StatesSettings) {
        if (settings.State == state) {
            // Either picture may be null here. True means that the state has an entry, not that
            // its pictures were loaded.
            pictures = Pictures{Load(settings.BorderSprite), Load(settings.StateIcon)};
            _loaded.emplace(state, pictures);
            return true;
        }
    }
    // A miss is not remembered and leaves `pictures` untouched.
    return false;
}

}  // namespace game::Inventory
