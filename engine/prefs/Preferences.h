#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The preferences store: integers, floats and texts by name, kept in memory and written to
// `<data dir>/prefs.sqlite` by Save(). Every key keeps the type it was last written with; reading it
// as another type gives the default.
//
// The whole file is read at construction. Save() writes the changes since the last save in one
// transaction, so the file always holds either the state of one save or of the next. A file that cannot
// be read is moved aside as `prefs.sqlite.broken-<time>`, logged as an error, and the store starts empty.
class Preferences {
public:
    static constexpr std::string_view FILE_NAME = "prefs.sqlite";

    explicit Preferences(const std::filesystem::path& dataDir);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Every key that starts with `prefix`, of any type, in name order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last save. False (and an error in the log) when the file could not
    // be written; the changes are then kept and written by the next save.
    bool Save();

    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
