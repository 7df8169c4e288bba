/*
 * Strips the scheme from a file address and reads the whole file into memory one frame later.
 */
#include "game/LocalSource/LocalFileRequest.h"

#include <fstream>
#include <iterator>

#include "engine/async/Wait.h"
#include "game/LocalSource/BaseProvider.h"

namespace game::LocalSource {

std::string LocalFileRequest::PathOf(const std::string& url) {
    const std::string_view scheme = BaseProvider::UNIX_FILE_REQUEST;
    // An address shorter than the scheme also compares unequal, so it throws here and never
    // reaches substr.
    if (url.compare(0, scheme.size(), scheme) != 0) {
        throw LocalFileRequestError("not a file address: " + url);
    }
    return url.substr(scheme.size());
}

engine::Task<std::vector<std::uint8_t>> LocalFileRequest::ReadAsync(std::string url) {
    const std::string path = PathOf(url);
    // The address is checked before this wait, but the file is opened after it, so a missing file
    // is reported only on the next frame.
    co_await engine::NextFrame();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw LocalFileRequestError("cannot read " + url);
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw LocalFileRequestError("cannot read " + url);
    }
    co_return bytes;
}

}  // namespace game::LocalSource
