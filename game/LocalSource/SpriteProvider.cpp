/*
 * Loads pictures into textures and hands out a new sprite for each request. A request looks in the
 * finished textures first, then among the running loads, and starts a load only when both miss.
 * LoadTexture moves a name from the running map to the finished one. Its steps after the await
 * touch members only while the provider's lifetime token is not cancelled.
 */
#include "game/LocalSource/SpriteProvider.h"

#include <utility>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/LocalSource/LocalFileRequest.h"

namespace game::LocalSource {

SpriteProvider::SpriteProvider(std::string localStoragePath) : BaseProvider(std::move(localStoragePath)) {}

engine::Task<std::shared_ptr<engine::Sprite>> SpriteProvider::GetSprite(std::string fileName,
                                                                        bool useCompression) {
    (void)useCompression;
    if (auto cached = _loadedTextures.find(fileName); cached != _loadedTextures.end()) {
        co_return MakeSprite(cached->second);
    }
    engine::Task<std::shared_ptr<engine::Texture2D>> load;
    if (auto running = _loading.find(fileName); running != _loading.end()) {
        load = running->second;
    } else {
        // Runs up to its first wait before returning. A load that has already finished is not
        // recorded, since its own erase has passed and the entry would stay forever.
        load = LoadTexture(fileName, GetFileUrl(fileName));
        if (!load.IsCompleted()) {
            _loading.emplace(fileName, load);
        }
    }
    std::shared_ptr<engine::Texture2D> texture = co_await load;
    co_return MakeSprite(texture);
}

engine::Task<std::shared_ptr<engine::Texture2D>> SpriteProvider::LoadTexture(std::string fileName,
                                                                             std::string url) {
    // Taken before the await and kept in the coroutine, so the later checks do not read a member
    // of a provider that may be gone.
    const engine::CancellationToken alive = _lifetime.Token();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = co_await LocalFileRequest::ReadAsync(url);
    } catch (...) {
        if (!alive.IsCancellationRequested()) {
            // A failed load is forgotten as well, so the next request reads the file again instead
            // of getting the old error.
            _loading.erase(fileName);
        }
        throw;
    }
    if (!alive.IsCancellationRequested()) {
        _loading.erase(fileName);
    }
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::FromBytes(bytes);
    if (!texture) {
        throw LocalFileRequestError(url + " is not a picture");
    }
    texture->Apply();
    // Without the provider the texture still goes to whoever awaits it; only the caching is
    // skipped.
    if (!alive.IsCancellationRequested()) {
        _loadedTextures.insert_or_assign(fileName, texture);
    }
    co_return texture;
}

std::shared_ptr<engine::Sprite> SpriteProvider::MakeSprite(
    const std::shared_ptr<engine::Texture2D>& texture) {
    return engine::Sprite::Create(
        texture,
        engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        engine::Vector2(0.5f, 0.5f));
}

// Loads still running are not in this map, so they finish as usual and add their textures
// afterwards.
engine::Task<> SpriteProvider::ReleaseSources() {
    if (_loadedTextures.empty()) {
        co_return;
    }
    std::vector<std::shared_ptr<engine::Texture2D>> snapshot;
    for (auto& [name, texture] : _loadedTextures) {
        snapshot.push_back(std::move(texture));
    }
    _loadedTextures.clear();
    while (!snapshot.empty()) {
        snapshot.pop_back();
    }
    co_await engine::Delay(MEMORY_CLEANUP_TIME / 1000.0f);
}

}  // namespace game::LocalSource
