#pragma once

#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "game/LocalSource/BaseProvider.h"

namespace game::LocalSource {

// Videos (".mp4") by the address a video player opens.
class VideoProvider final : public BaseProvider {
public:
    static constexpr std::string_view FILE_TYPE = ".mp4";

    explicit VideoProvider(std::string localStoragePath);

    // The file's address when the file holds at least one byte, else the empty text.
    engine::Task<std::string> GetVideoClipUrl(std::string fileName);

protected:
    std::string_view FileType() const override { return FILE_TYPE; }
};

}  // namespace game::LocalSource
