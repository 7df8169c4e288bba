/*
 * Reads the ride pictures' configuration and hands out sprites on demand. GetSprite searches the
 * configured list and keeps loaded sprites in _sprites, so a picture is read on first use, not in
 * Load.
 */
#include "game/Hud/Screens/BrokenModalData.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Screens {

void BrokenItemData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(breakableObjectType));
    v(ENGINE_FIELD(sprite));
}

void BrokenModalData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_brokenItemsData));
}

std::shared_ptr<engine::Sprite> BrokenModalData::GetSprite(
    BreakableObjectsService::BreakableObjectType type) {
    for (const BrokenItemData& item : _brokenItemsData) {
        if (item.breakableObjectType != type) {
            continue;
        }
        // A reference into the map: the first request adds a null entry, and a successful load
        // fills it for later calls. After a failed load, or without current assets, it stays null
        // and the next call tries again.
        std::shared_ptr<engine::Sprite>& sprite = _sprites[type];
        if (!sprite && !item.sprite.IsEmpty() && engine::Assets::TryCurrent()) {
            try {
                sprite = Core::Currency::CurrencyIconProviderInstaller::LoadSprite(item.sprite);
            } catch (const std::exception& error) {
                engine::Log::Error("BrokenModalData: the picture {0} cannot be read ({1})", item.sprite.Key(),
                                   error.what());
            }
        }
        // The first match decides, even when its sprite is null; later entries for the same ride
        // are not tried.
        return sprite;
    }
    return nullptr;
}

std::shared_ptr<BrokenModalData> BrokenModalData::Load() {
    return engine::LoadConfigOrDefault<BrokenModalData>("BrokenModalData", "the modal shows no ride picture");
}

}  // namespace game::Screens
