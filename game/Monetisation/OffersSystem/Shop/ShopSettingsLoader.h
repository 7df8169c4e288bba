#pragma once

#include <memory>

#include "engine/assets/AssetReference.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopSettings.h"

namespace engine {
class Sprite;
}

namespace game::OffersSystem {

// Reads content/configs/ShopSettings.json with its pictures and cell template. Without assets, or
// when the file cannot be read, the settings are empty (the shop then shows no cells) and the fault
// is logged; a picture that cannot be read is left null.
class ShopSettingsLoader {
public:
    static std::shared_ptr<UI::Root::Screens::ShopSettings> Load();
    // Loads the pictures and the template of settings read elsewhere.
    static void Resolve(UI::Root::Screens::ShopSettings& settings);
    static std::shared_ptr<engine::Sprite> Picture(const engine::AssetReference& picture);
};

}  // namespace game::OffersSystem
