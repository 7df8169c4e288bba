/*
 * Reads a video file to learn whether it has content and returns its address, not its bytes. Read
 * errors and refused names reach the caller through the task.
 */
#include "game/LocalSource/VideoProvider.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "game/LocalSource/LocalFileRequest.h"

namespace game::LocalSource {

VideoProvider::VideoProvider(std::string localStoragePath) : BaseProvider(std::move(localStoragePath)) {}

engine::Task<std::string> VideoProvider::GetVideoClipUrl(std::string fileName) {
    const std::string url = GetFileUrl(fileName);
    const std::vector<std::uint8_t> bytes = co_await LocalFileRequest::ReadAsync(url);
    co_return bytes.empty() ? std::string() : url;
}

}  // namespace game::LocalSource
