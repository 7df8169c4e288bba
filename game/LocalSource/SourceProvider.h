/*
 * Puts pictures, sounds and videos behind one interface by passing each request to the provider of
 * its kind. The folders are worked out once, in the constructor, so a later change of the
 * persistent data path does not reach a provider already made. Caching and error handling are left
 * to the three providers.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/LocalSource/AudioProvider.h"
#include "game/LocalSource/ILocalSourceProvider.h"
#include "game/LocalSource/LocalSourcePathConfig.h"
#include "game/LocalSource/SpriteProvider.h"
#include "game/LocalSource/VideoProvider.h"

namespace game::LocalSource {

class SourceProvider final : public engine::Uses<LocalSourcePathConfig>, public ILocalSourceProvider {
public:
    ENGINE_TYPE_NAME(SourceProvider)
    explicit SourceProvider();

    engine::Task<std::shared_ptr<engine::Sprite>> GetSprite(std::string fileName,
                                                            bool useCompression) override {
        return _spriteProvider.GetSprite(std::move(fileName), useCompression);
    }
    engine::Task<std::shared_ptr<engine::AudioClip>> GetAudioClip(std::string fileName) override {
        return _audioProvider.GetAudioClip(std::move(fileName));
    }
    engine::Task<std::string> GetVideoClipUrl(std::string fileName) override {
        return _videoProvider.GetVideoClipUrl(std::move(fileName));
    }

    // Gives access to the picture cache, which the interface calls do not offer.
    SpriteProvider& Sprites() { return _spriteProvider; }

    // A relative folder lies in the application's persistent data folder.
    static std::string DeviceFolder(const std::string& folder);

private:
    // The base that supplies the config is constructed before these members, so their initialisers
    // may already read it.
    SpriteProvider _spriteProvider;
    AudioProvider _audioProvider;
    VideoProvider _videoProvider;
};

}  // namespace game::LocalSource
