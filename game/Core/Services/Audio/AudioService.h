#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/Assets/AssetContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Core/Services/Audio/AudioClipsConfig.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Utils/ObjectPool/ObjectPool.h"

namespace game::Core::Services::Audio {

// Plays named clips on audio sources pooled under a scene object "AudioSources" that survives scene
// loads. The pool is made by the start routine (the container's initialise step, not awaited), once the
// source template "PF_AudioSource" has loaded; a sound asked for before then fails with a logged error.
// Stopping a source, by any path, also ends its fade, so a later sound on the same source plays on.
class AudioService final : public engine::Uses<AudioClipsConfig, Assets::IAssetsService>,
                           public IAudioService,
                           public engine::IInitializable,
                           public engine::ILateDisposable {
public:
    ENGINE_TYPE_NAME(AudioService)
    static constexpr std::string_view PATH_AUDIO_SOURCE = "PF_AudioSource";
    static constexpr int POOL_START_SIZE = 5;

    void PlaySound(const std::string& audioClipName, float volume, bool isLoop, float pitch,
                   std::function<void()> callback) override;
    void StopSound(const std::string& audioClipName, std::function<void()> callback) override;
    void SmoothStopSound(const std::string& audioClipName, float smoothDuration,
                         std::function<void()> callback) override;

    void Initialize() override;
    void LateDispose() override;

    // The start routine has made the pool.
    bool IsReady() const { return _audioSourcePool != nullptr; }
    // Sources busy with a clip, and the clip each plays.
    const tsl::ordered_map<engine::AudioSource*, std::string>& PlayingSources() const {
        return _playingAudioSources;
    }
    // Every pooled source, busy or free, in creation order.
    std::vector<engine::AudioSource*> PooledSources() const;

private:
    using AudioTemplateContainer = Assets::AssetContainer<engine::AssetReference, engine::Template>;

    engine::Task<> Start();
    engine::Task<> Play(std::string audioClipName, float volume, bool isLoop, float pitch,
                        std::function<void()> callback);
    // Runs the callback, ends the source's fade, frees the source and ends its wait.
    void StopSource(engine::AudioSource* source, const std::function<void()>& callback);

    std::shared_ptr<AudioTemplateContainer> _assetContainer;
    engine::Ref<engine::AudioSource> _audioSourceTemplate;
    engine::Ref<engine::Transform> _content;
    std::unique_ptr<Utils::ObjectPool::ObjectPool<engine::AudioSource>> _audioSourcePool;
    tsl::ordered_map<engine::AudioSource*, std::string> _playingAudioSources;
    std::map<engine::AudioSource*, engine::CancellationTokenSource> _playingCancellationTokenSources;
    // The fades started on each busy source; stopping the source ends them all.
    std::map<engine::AudioSource*, std::vector<engine::Tween>> _fades;
    // The last fade started.
    engine::Tween _tween;
    // Sounds asked for before the sources exist, played in order once they do.
    struct PendingSound {
        std::string audioClipName;
        float volume;
        bool isLoop;
        float pitch;
        std::function<void()> callback;
    };
    std::vector<PendingSound> _pendingSounds;
    engine::Lifetime _lifetime;
};

}  // namespace game::Core::Services::Audio
