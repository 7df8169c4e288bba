/*
 * Turns the asset references of the curtain's config into sprites when they are first needed. Load
 * reads the config, whose fields fill the two reference lists, and each getter passes its list
 * through Picture once, guarded by its own flag. A failed background keeps a null slot, while a
 * failed cat frame is dropped.
 */
#include "game/Hud/Screens/LoadingScreenSpritesConfig.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Screens {

namespace {

std::shared_ptr<engine::Sprite> Picture(const engine::AssetReference& picture) {
    // An empty reference or a missing Assets gives null without a log entry; the log is for
    // pictures that throw while loading.
    if (picture.IsEmpty() || !engine::Assets::TryCurrent()) {
        return nullptr;
    }
    try {
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(picture);
    } catch (const std::exception& error) {
        engine::Log::Error("LoadingScreenSpritesConfig: the picture {0} cannot be read ({1})", picture.Key(),
                           error.what());
        return nullptr;
    }
}

}  // namespace

void LoadingScreenBackgroundData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Location));
    v(ENGINE_FIELD(Sprite));
}

void LoadingScreenSpritesConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_backgrounds));
    v(ENGINE_FIELD(_animationSprites));
}

std::shared_ptr<engine::Sprite> LoadingScreenSpritesConfig::GetBackground(const std::string& location) {
    if (!_backgroundsRead) {
        // Set before the reading, so failed pictures are not tried again. The first call therefore
        // has to come while Assets is current.
        _backgroundsRead = true;
        for (const LoadingScreenBackgroundData& background : _backgrounds) {
            // Nulls are stored too: the lookup below uses one index for both vectors, so they must
            // keep the same length and order.
            _backgroundSprites.push_back(Picture(background.Sprite));
        }
    }
    for (std::size_t i = 0; i < _backgrounds.size(); ++i) {
        if (_backgrounds[i].Location == location) {
            return _backgroundSprites[i];
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<engine::Sprite>>& LoadingScreenSpritesConfig::AnimationSprites() {
    if (!_framesRead) {
        _framesRead = true;
        for (const engine::AssetReference& frame : _animationSprites) {
            if (std::shared_ptr<engine::Sprite> sprite = Picture(frame)) {
                _frames.push_back(std::move(sprite));
            }
        }
    }
    return _frames;
}

std::shared_ptr<LoadingScreenSpritesConfig> LoadingScreenSpritesConfig::Load() {
    return engine::LoadConfigOrDefault<LoadingScreenSpritesConfig>("LoadingScreenSpritesConfig",
                                                                   "the curtain shows no pictures");
}

}  // namespace game::Screens
