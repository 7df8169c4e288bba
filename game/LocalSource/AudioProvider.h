#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "game/LocalSource/BaseProvider.h"

namespace game::LocalSource {

// Sounds (".mp3" files) as audio clips, read on every call. The engine decodes WAV and Ogg Vorbis data;
// any other content fails the load.
class AudioProvider final : public BaseProvider {
public:
    static constexpr std::string_view FILE_TYPE = ".mp3";

    explicit AudioProvider(std::string localStoragePath);

    engine::Task<std::shared_ptr<engine::AudioClip>> GetAudioClip(std::string fileName);

protected:
    std::string_view FileType() const override { return FILE_TYPE; }
};

}  // namespace game::LocalSource
