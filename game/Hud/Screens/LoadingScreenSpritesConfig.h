#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {
class Sprite;
}

namespace game::Screens {

// The background of one destination, by its location name ("STREET"...).
struct LoadingScreenBackgroundData {
    ENGINE_TYPE_NAME(LoadingScreenBackgroundData)
    std::string Location;
    engine::AssetReference Sprite;
    ENGINE_FIELDS(LoadingScreenBackgroundData);
};

// The loading curtain's pictures (editor data, content/configs/LoadingScreenSpritesConfig.json): a
// background per destination and the running cat's frames in order. Pictures are read once, when first
// asked for; one that cannot be read is logged and left out (a background then shows none).
class LoadingScreenSpritesConfig {
public:
    ENGINE_TYPE_NAME(LoadingScreenSpritesConfig)
    std::vector<LoadingScreenBackgroundData> _backgrounds;
    std::vector<engine::AssetReference> _animationSprites;
    ENGINE_FIELDS(LoadingScreenSpritesConfig);

    // The picture of the first entry whose Location equals `location` exactly; null when none does.
    std::shared_ptr<engine::Sprite> GetBackground(const std::string& location);
    const std::vector<std::shared_ptr<engine::Sprite>>& AnimationSprites();

    // The asset at content/configs; empty (logged) when it cannot be read.
    static std::shared_ptr<LoadingScreenSpritesConfig> Load();

private:
    std::vector<std::shared_ptr<engine::Sprite>> _backgroundSprites;
    std::vector<std::shared_ptr<engine::Sprite>> _frames;
    bool _backgroundsRead = false;
    bool _framesRead = false;
};

}  // namespace game::Screens
