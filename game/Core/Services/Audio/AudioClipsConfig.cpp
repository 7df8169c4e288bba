/*
 * Looks up a clip by name in the configured table, loads its sound on first use and keeps it for
 * later calls.
 */
#include "game/Core/Services/Audio/AudioClipsConfig.h"

#include "engine/json/FieldVisitor.h"

#include "engine/assets/Assets.h"

namespace game::Core::Services::Audio {

std::shared_ptr<engine::AudioClip> AudioClipsConfig::GetAudioClip(std::string_view audioClipName) const {
    if (auto loaded = _loaded.find(audioClipName); loaded != _loaded.end()) {
        return loaded->second;
    }
    const auto entry = _audioClips.find(std::string(audioClipName));
    if (entry == _audioClips.end() || entry->second.IsEmpty()) {
        return nullptr;
    }
    std::shared_ptr<engine::AudioClip> clip = engine::Assets::Current().LoadAudioClip(entry->second.Key());
    // Whatever the load gave is kept, a null included, so the load is not tried again for that
    // name.
    _loaded.emplace(std::string(audioClipName), clip);
    return clip;
}

}  // namespace game::Core::Services::Audio

namespace game::Core::Services::Audio {

void AudioClipsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_audioClips));
}

}  // namespace game::Core::Services::Audio
