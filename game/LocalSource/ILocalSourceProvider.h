#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace game::LocalSource {

// Pictures, sounds and video addresses from the device's own folders, by file name (no folder, no
// extension). A name with a folder part, or a file that cannot be read, fails the task.
class ILocalSourceProvider {
public:
    virtual ~ILocalSourceProvider() = default;
    virtual engine::Task<std::shared_ptr<engine::Sprite>> GetSprite(std::string fileName,
                                                                    bool useCompression) = 0;
    virtual engine::Task<std::shared_ptr<engine::AudioClip>> GetAudioClip(std::string fileName) = 0;
    virtual engine::Task<std::string> GetVideoClipUrl(std::string fileName) = 0;
};

}  // namespace game::LocalSource
