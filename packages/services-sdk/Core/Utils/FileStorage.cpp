/*
 * Stores one typed value per file and carries older preference entries over when they are read.
 * GetValue prefixes the key, tries the move and then reads the file; the move hands a value back
 * only when the file could not be written. SetValue goes straight to the file. Writing and reading
 * share one tagged byte format, and the tag lets a read refuse a value of another type. Folder and
 * preferences come from the current OrbexRuntime, so these calls need one.
 */
#include "packages/services-sdk/Core/Utils/FileStorage.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/FileStorageError.h"
#include "packages/services-sdk/Core/Utils/StorageUtils.h"

namespace game::OrbexSdk::Core::Utils {

namespace {

namespace fs = std::filesystem;

// Encoding: one type tag, then the value (texts as their UTF-8 bytes, numbers as 4 bytes, little end
// first). An absent text is no bytes at all.
constexpr std::uint8_t TEXT_TAG = 'S';
constexpr std::uint8_t INT_TAG = 'I';
constexpr std::uint8_t FLOAT_TAG = 'F';

template <class T>
constexpr std::uint8_t TagOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return INT_TAG;
    } else if constexpr (std::is_same_v<T, float>) {
        return FLOAT_TAG;
    } else {
        // Of the three types instantiated below, only std::optional<std::string> gets here.
        return TEXT_TAG;
    }
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        // Shifting instead of copying memory makes the bytes independent of the machine's byte
        // order: 258 is written as 2, 1, 0, 0.
        out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
}

// Skips the tag at index 0 and does not check the size, so the caller must have made sure of 5
// bytes.
std::uint32_t GetWord(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word |= static_cast<std::uint32_t>(bytes[1 + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return word;
}

fs::path PathOf(const std::string& prefixedKey) {
    return OrbexRuntime::Current().DataFolder() / fs::path(prefixedKey);
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        throw FileStorageError("Cannot create the folder " + path.parent_path().string() + ": " +
                               ec.message());
    }
    // Truncating drops the old content, so a shorter value leaves no tail of a longer one behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw FileStorageError("Cannot open " + path.string() + " for writing");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that shows up only then still reaches the check
    // below.
    out.close();
    if (!out) {
        throw FileStorageError("Cannot write " + path.string());
    }
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::error_code ec;
    // Asked first, because on some platforms a folder can be opened like a file. The error code
    // keeps a failed lookup from throwing another exception type.
    if (!fs::is_regular_file(path, ec)) {
        throw FileStorageError("Cannot read " + path.string() + ": not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileStorageError("Cannot open " + path.string() + " for reading");
    }
    // The parentheses around the first iterator keep this line from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw FileStorageError("Cannot read " + path.string());
    }
    return bytes;
}

}  // namespace

template <class T>
T FileStorage<T>::GetValue(std::string_view key) {
    const std::string prefixedKey = StorageUtils::GetKey(key);
    // The move runs before the file is looked at, so that a value moved just now is found by the
    // read below.
    if (std::optional<T> unmoved = ValidatePrefs(prefixedKey)) {
        return std::move(*unmoved);
    }
    const fs::path path = PathOf(prefixedKey);
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // A failed lookup is not a missing file: giving the default here would hide a value that may
    // well exist.
    if (ec) {
        throw FileStorageError("Cannot look for " + path.string() + ": " + ec.message());
    }
    if (!exists) {
        return T{};
    }
    return FromByteArray(ReadFile(path));
}

template <class T>
void FileStorage<T>::SetValue(std::string_view key, const T& value) {
    WriteFile(PathOf(StorageUtils::GetKey(key)), ToByteArray(value));
}

template <class T>
std::optional<T> FileStorage<T>::ValidatePrefs(const std::string& prefixedKey) {
    engine::Preferences& prefs = OrbexRuntime::Current().Preferences();
    if (!prefs.HasKey(prefixedKey)) {
        return std::nullopt;
    }
    T value{};
    if constexpr (std::is_same_v<T, std::int32_t>) {
        value = prefs.GetInt(prefixedKey, 0);
    } else if constexpr (std::is_same_v<T, float>) {
        value = prefs.GetFloat(prefixedKey, 0.0f);
    } else {
        value = prefs.GetString(prefixedKey, "");
    }
    // The entry goes only once its value is safely in the file; a failed write keeps it for next time.
    try {
        WriteFile(PathOf(prefixedKey), ToByteArray(value));
    } catch (const FileStorageError& e) {
        engine::Log::Error("FileStorage can't move {0} into its file, keeping the preference: {1}",
                           prefixedKey, e.what());
        // Giving the value back makes GetValue skip the file, which may be missing or incomplete
        // after the failed write.
        return value;
    }
    prefs.DeleteKey(prefixedKey);
    // No value means either that there was no entry or that the move is done; in both cases the
    // file is the place to look.
    return std::nullopt;
}

template <class T>
std::vector<std::uint8_t> FileStorage<T>::ToByteArray(const T& value) {
    std::vector<std::uint8_t> out;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        out.push_back(INT_TAG);
        PutWord(out, static_cast<std::uint32_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out.push_back(FLOAT_TAG);
        // The exact bits are kept, so a float such as 0.1f reads back equal.
        PutWord(out, std::bit_cast<std::uint32_t>(value));
    } else {
        // Absent and empty stay distinct: an absent text gives no bytes, an empty one gives the
        // tag alone.
        if (!value) {
            return out;
        }
        out.resize(1 + value->size());
        out[0] = TEXT_TAG;
        std::copy(value->begin(), value->end(), out.begin() + 1);
    }
    return out;
}

template <class T>
T FileStorage<T>::FromByteArray(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return T{};
    }
    if (bytes[0] != TagOf<T>()) {
        throw FileStorageError("The stored value is not of the type asked for");
    }
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) {
        // One tag byte and four value bytes, the size that GetWord relies on.
        if (bytes.size() != 5) {
            throw FileStorageError("The stored number is malformed");
        }
        if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<float>(GetWord(bytes));
        } else {
            return static_cast<std::int32_t>(GetWord(bytes));
        }
    } else {
        return std::string(bytes.begin() + 1, bytes.end());
    }
}

// The member definitions are in this .cpp, so other files can link only to the types listed here.
// A new T needs a line here and an extern line in the header.
template class FileStorage<std::optional<std::string>>;
template class FileStorage<std::int32_t>;
template class FileStorage<float>;

}  // namespace game::OrbexSdk::Core::Utils
