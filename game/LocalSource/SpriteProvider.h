#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/LocalSource/BaseProvider.h"

namespace game::LocalSource {

// Pictures (".png") as sprites over whole textures, pivot at the centre. Textures are cached by name for
// the provider's life; every call gives a new sprite. Overlapping loads of one name share the first.
class SpriteProvider final : public BaseProvider {
public:
    static constexpr std::string_view FILE_TYPE = ".png";
    static constexpr int MEMORY_CLEANUP_TIME = 100;  // milliseconds

    explicit SpriteProvider(std::string localStoragePath);

    // `useCompression` asks for fast compression; the engine keeps textures uncompressed.
    engine::Task<std::shared_ptr<engine::Sprite>> GetSprite(std::string fileName, bool useCompression);
    // Empties the cache (textures go once no sprite uses them), then waits MEMORY_CLEANUP_TIME of game time.
    engine::Task<> ReleaseSources();

    std::size_t CachedCount() const { return _loadedTextures.size(); }

protected:
    std::string_view FileType() const override { return FILE_TYPE; }

private:
    engine::Task<std::shared_ptr<engine::Texture2D>> LoadTexture(std::string fileName, std::string url);
    static std::shared_ptr<engine::Sprite> MakeSprite(const std::shared_ptr<engine::Texture2D>& texture);

    std::map<std::string, std::shared_ptr<engine::Texture2D>, std::less<>> _loadedTextures;
    std::map<std::string, engine::Task<std::shared_ptr<engine::Texture2D>>, std::less<>> _loading;
    engine::Lifetime _lifetime;
};

}  // namespace game::LocalSource
