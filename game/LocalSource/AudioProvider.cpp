/*
 * Turns a file name into an audio clip by checking the file's first bytes before the engine loads
 * it.
 */
#include "game/LocalSource/AudioProvider.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/LocalSource/LocalFileRequest.h"

namespace game::LocalSource {

AudioProvider::AudioProvider(std::string localStoragePath) : BaseProvider(std::move(localStoragePath)) {}

engine::Task<std::shared_ptr<engine::AudioClip>> AudioProvider::GetAudioClip(std::string fileName) {
    const std::string url = GetFileUrl(fileName);
    const std::vector<std::uint8_t> bytes = co_await LocalFileRequest::ReadAsync(url);
    // The min keeps the range inside files shorter than four bytes; a 2-byte file gives a
    // 2-character string, which matches neither format and is refused.
    const std::string magic(
        bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, bytes.size())));
    if (magic != "RIFF" && magic != "OggS") {
        throw LocalFileRequestError(url + " is not a sound the engine can decode");
    }
    // The clip is loaded from the path, so the bytes read above serve only the check.
    co_return engine::AudioClip::Load(LocalFileRequest::PathOf(url));
}

}  // namespace game::LocalSource
