#pragma once

#include <string>
#include <string_view>

namespace game::LocalSource {

// A loader of one kind of local file: names become "file://<folder>/<name><extension>". A name with a
// folder part is refused with a warning, so that no name leads out of the folder.
class BaseProvider {
public:
    static constexpr std::string_view UNIX_FILE_REQUEST = "file://";

    virtual ~BaseProvider() = default;

    std::string GetDirectoryUrl() const;
    // std::invalid_argument, after a warning, for a name with a folder part.
    std::string GetFileUrl(std::string_view fileName) const;

protected:
    explicit BaseProvider(std::string localStoragePath);
    virtual std::string_view FileType() const = 0;

    std::string _localStoragePath;
};

}  // namespace game::LocalSource
