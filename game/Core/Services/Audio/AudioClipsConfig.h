#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Core::Services::Audio {

// The clip table (content/configs/AudioClipsConfig.json): clip name to the key of a sound under
// content/audio/.
class AudioClipsConfig {
public:
    ENGINE_TYPE_NAME(AudioClipsConfig)

    // The clip of that name, loaded on first use; null when the table lacks the name.
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view audioClipName) const;

    const tsl::ordered_map<std::string, engine::AssetReference>& AudioClips() const { return _audioClips; }
    ENGINE_FIELDS(AudioClipsConfig);

private:
    tsl::ordered_map<std::string, engine::AssetReference> _audioClips;
    mutable std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _loaded;
};

}  // namespace game::Core::Services::Audio
