/*
 * Turns requests by clip name into sounds on pooled audio sources and tracks each source from its
 * start to its stop. Initialize starts the load of the source template; until the pool made from
 * it exists, requests wait in a list, which is then played in order. Play registers its source
 * with a cancellation source and, unless the sound loops, waits out the clip's length. The natural
 * end, StopSound and a finished fade lead to StopSource, which clears the shared maps and cancels
 * that wait. LateDispose ends the fades and hands the template back.
 */
#include "game/Core/Services/Audio/AudioService.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Core::Services::Audio {

void AudioService::Initialize() {
    Start().Forget();
}

engine::Task<> AudioService::Start() {
    // Copied before the wait, so that the check after it needs no member of a service that may be
    // gone by then.
    const engine::CancellationToken alive = _lifetime.Token();
    auto container =
        co_await Get<Assets::IAssetsService>()->GetContainer<engine::AssetReference, engine::Template>(
            std::string(PATH_AUDIO_SOURCE));
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    if (!container || !container->Asset()) {
        throw std::runtime_error("AudioService: \"" + std::string(PATH_AUDIO_SOURCE) +
                                 "\" is not a template");
    }
    _assetContainer = container;
    auto* sourceTemplate = container->Asset()->Root().GetComponent<engine::AudioSource>();
    if (!sourceTemplate) {
        throw std::runtime_error("AudioService: \"" + std::string(PATH_AUDIO_SOURCE) +
                                 "\" has no AudioSource");
    }
    _audioSourceTemplate = sourceTemplate;
    engine::GameObject& content = engine::GameObject::Create("AudioSources");
    engine::SceneManager::DontDestroyOnLoad(content);
    _content = &content.GetTransform();
    _audioSourcePool = std::make_unique<Utils::ObjectPool::ObjectPool<engine::AudioSource>>(
        *sourceTemplate, _content.Get(), POOL_START_SIZE);
    std::vector<PendingSound> pending = std::move(_pendingSounds);
    _pendingSounds.clear();
    for (PendingSound& sound : pending) {
        PlaySound(sound.audioClipName, sound.volume, sound.isLoop, sound.pitch, std::move(sound.callback));
    }
}

void AudioService::PlaySound(const std::string& audioClipName, float volume, bool isLoop, float pitch,
                             std::function<void()> callback) {
    if (!_audioSourcePool) {
        _pendingSounds.push_back({audioClipName, volume, isLoop, pitch, std::move(callback)});
        return;
    }
    Play(audioClipName, volume, isLoop, pitch, std::move(callback)).Forget();
}

engine::Task<> AudioService::Play(std::string audioClipName, float volume, bool isLoop, float pitch,
                                  std::function<void()> callback) {
    std::shared_ptr<engine::AudioClip> clip = Get<AudioClipsConfig>()->GetAudioClip(audioClipName);
    // A name without a clip ends here quietly: no source is taken and the callback does not run.
    if (!clip) {
        co_return;
    }
    if (!_audioSourcePool) {
        throw std::logic_error("AudioService: \"" + audioClipName + "\" asked for before the sources exist");
    }
    engine::AudioSource& source =
        _audioSourcePool->GetObject(_content.Get(), engine::Vector3::zero, engine::Quaternion(0, 0, 0, 0));
    source.SetClip(clip);
    source.SetLoop(isLoop);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.Play();

    engine::AudioSource* key = &source;
    _playingAudioSources[key] = audioClipName;
    engine::CancellationTokenSource cts;
    // The map's copy is the one StopSource cancels, and that has to end the wait on cts.Token()
    // below; a leftover entry for a reused source is replaced.
    _playingCancellationTokenSources.insert_or_assign(key, cts);
    // A loop has no end to wait for: it stays registered until it is stopped, and its callback is
    // not kept.
    if (isLoop) {
        co_return;
    }
    const engine::CancellationToken alive = _lifetime.Token();
    // NoThrow lets a cancelled wait go on like a finished one, so the callback runs both when the
    // clip ends and when it is cut short.
    co_await engine::Delay(clip->Length(), cts.Token()).NoThrow();
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    StopSource(key, callback);
}

void AudioService::StopSource(engine::AudioSource* source, const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    if (auto fades = _fades.find(source); fades != _fades.end()) {
        const std::vector<engine::Tween> running = std::move(fades->second);
        _fades.erase(fades);
        for (const engine::Tween& fade : running) {
            fade.Kill(false);
        }
    }
    source->GetGameObject().SetActive(false);
    _playingAudioSources.erase(source);
    if (auto entry = _playingCancellationTokenSources.find(source);
        entry != _playingCancellationTokenSources.end()) {
        // The entry is erased before the cancel because the resumed routine calls StopSource for
        // the same source again; that inner call finds no entry and does not cancel twice.
        engine::CancellationTokenSource cts = entry->second;
        _playingCancellationTokenSources.erase(entry);
        cts.Cancel();  // resumes the play routine's wait, which runs this step with its own callback
        cts.Dispose();
    }
}

void AudioService::StopSound(const std::string& audioClipName, std::function<void()> callback) {
    // Asked for before the sources exist: it never starts.
    const std::size_t waiting = std::erase_if(
        _pendingSounds, [&](const PendingSound& sound) { return sound.audioClipName == audioClipName; });
    // Sounds wait only while there is no pool, when no source can be playing, so returning here
    // skips nothing. Without a callback the search below finds no source and returns.
    if (waiting > 0 && callback) {
        callback();
        return;
    }
    // Collected first, since StopSource erases from the map being searched.
    std::vector<engine::AudioSource*> sources;
    for (const auto& [source, name] : _playingAudioSources) {
        if (name == audioClipName) {
            sources.push_back(source);
        }
    }
    if (sources.empty()) {
        return;
    }
    for (engine::AudioSource* source : sources) {
        // Stopping one source can run that sound's own callback, which may itself have stopped a
        // later one in this list.
        if (_playingAudioSources.contains(source)) {
            StopSource(source, {});
        }
    }
    if (callback) {
        callback();
    }
}

void AudioService::SmoothStopSound(const std::string& audioClipName, float smoothDuration,
                                   std::function<void()> callback) {
    // Fades only the first matching entry; when none plays, the callback is not run.
    engine::AudioSource* source = nullptr;
    for (const auto& [playing, name] : _playingAudioSources) {
        if (name == audioClipName) {
            source = playing;
            break;
        }
    }
    if (!source) {
        return;
    }
    // The Ref goes empty if the source is destroyed during the fade; the getter then gives 0 and
    // the setter does nothing.
    const engine::Ref<engine::AudioSource> ref(source);
    const engine::CancellationToken alive = _lifetime.Token();
    _tween = engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.0f; },
                                [ref](const float& volume) {
                                    if (ref) {
                                        ref->SetVolume(volume);
                                    }
                                },
                                0.0f, smoothDuration)
                 .SetEase(engine::Ease::Linear)
                 .SetLink(*source)
                 .OnComplete([this, alive, source, callback = std::move(callback)] {
                     if (!alive.IsCancellationRequested()) {
                         // StopSource runs the fade's callback first; cancelling the wait of a
                         // sound that does not loop then runs that sound's own.
                         StopSource(source, callback);
                     }
                 });
    _fades[source].push_back(_tween);
}

void AudioService::LateDispose() {
    _tween.Kill(false);
    const auto fades = std::move(_fades);
    _fades.clear();
    for (const auto& [source, running] : fades) {
        for (const engine::Tween& fade : running) {
            fade.Kill(false);
        }
    }
    _audioSourceTemplate.Reset();
    // Set only once Start has got the template, and it then stands for one counted user; the reset
    // keeps a second call from giving that user back again.
    if (_assetContainer) {
        Get<Assets::IAssetsService>()->ReleaseContainer(*_assetContainer);
        _assetContainer.reset();
    }
}

std::vector<engine::AudioSource*> AudioService::PooledSources() const {
    return _audioSourcePool ? _audioSourcePool->Instances() : std::vector<engine::AudioSource*>{};
}

}  // namespace game::Core::Services::Audio
