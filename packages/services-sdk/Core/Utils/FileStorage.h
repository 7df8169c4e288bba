#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::OrbexSdk::Core::Utils {

// Single values in files: the value of a key lives in the file "@ORBEX_SDK/<key>" of the current
// OrbexRuntime's data folder ("/" in the key makes sub-folders). T is one of std::optional<std::string>
// (a text that may be absent), std::int32_t or float.
//
// GetValue first moves an older entry of the same prefixed key from the preferences store into the
// file (written first; the entry is deleted only once the file is written; when the file cannot be
// written, the error is logged and the entry's value is given and kept for the next time), then reads
// the file: the default of T when there is none. A file that cannot be read or decoded, or a folder or file
// that cannot be written, throws FileStorageError.
template <class T>
class FileStorage {
public:
    static T GetValue(std::string_view key);
    static void SetValue(std::string_view key, const T& value);

    // Encoding: no bytes decode to the default of T; bytes of another type or malformed ones throw.
    static std::vector<std::uint8_t> ToByteArray(const T& value);
    static T FromByteArray(const std::vector<std::uint8_t>& bytes);

private:
    // The entry's value when it could not be moved into the file.
    static std::optional<T> ValidatePrefs(const std::string& prefixedKey);
};

extern template class FileStorage<std::optional<std::string>>;
extern template class FileStorage<std::int32_t>;
extern template class FileStorage<float>;

}  // namespace game::OrbexSdk::Core::Utils
