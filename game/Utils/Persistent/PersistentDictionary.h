#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game::Utils::Persistent {

// A named key-value store kept directly in the preferences store. Entry `key` lives under
// "<prefix>/<key>"; the keys, in insertion order, are kept joined by "," under "<prefix>/__dic_keys__".
//
// The key list is read once, at construction, split at every "," with empty pieces kept: a store without
// a list yields one empty key, so a list started on an empty store begins with ",". Keys must not contain
// ",". Nothing here flushes the store.
//
// The entries themselves are the truth: RebuildKeyList makes a missing or damaged list match them again.
template <class T>
class PersistentDictionary {
public:
    static constexpr std::string_view kPrefsStorageKey = "__dic_keys__";

    PersistentDictionary(engine::Preferences& preferences, std::string uniquePrefixKey)
        : _preferences(&preferences), _keysPrefix(std::move(uniquePrefixKey)) {
        _existingKeys = SplitKeys(_preferences->GetString(GetKeyWithPrefix(kPrefsStorageKey)));
    }
    virtual ~PersistentDictionary() = default;
    PersistentDictionary(const PersistentDictionary&) = delete;
    PersistentDictionary& operator=(const PersistentDictionary&) = delete;

    // The stored value, or `defaultValue` when the entry is absent. The key list is not consulted.
    virtual T Get(std::string_view key, T defaultValue) const {
        return GetPrefValue(GetKeyWithPrefix(key), std::move(defaultValue));
    }

    // Writes the value, then adds the key to the list (the list is written only for a new key).
    virtual void Set(std::string_view key, const T& value) {
        SetPrefValue(GetKeyWithPrefix(key), value);
        TryAddKey(key);
    }

    // Whether the store holds the entry, whoever wrote it.
    virtual bool Has(std::string_view key) const { return _preferences->HasKey(GetKeyWithPrefix(key)); }

    virtual void Delete(std::string_view key) {
        _preferences->DeleteKey(GetKeyWithPrefix(key));
        TryRemoveKey(key);
    }

    // Every listed key, in list order, with its value (T's default when absent).
    tsl::ordered_map<std::string, T> ToDictionary() const {
        tsl::ordered_map<std::string, T> result;
        for (const std::string& key : _existingKeys) {
            if (result.find(key) == result.end()) {
                result.emplace(key, Get(key, T{}));
            }
        }
        return result;
    }

    // Makes the key list match the entries stored under the prefix when it is missing, lacks the key of
    // an entry or lists a key without one: the empty key first (as a list started on an empty store
    // has it), then the listed keys that have an entry, in list order, then the other entries' keys in
    // name order. The rebuilt list is written in the usual form and a warning says what changed. False
    // (and nothing written) when the list already matched.
    bool RebuildKeyList() {
        const std::string listName = GetKeyWithPrefix(kPrefsStorageKey);
        const std::string rowPrefix = _keysPrefix + "/";
        std::vector<std::string> stored;
        for (const std::string& name : _preferences->KeysWithPrefix(rowPrefix)) {
            std::string key = name.substr(rowPrefix.size());
            if (name != listName && key.find(',') == std::string::npos) {
                stored.push_back(std::move(key));
            }
        }
        const auto contains = [](const std::vector<std::string>& keys, const std::string& key) {
            for (const std::string& k : keys) {
                if (k == key) {
                    return true;
                }
            }
            return false;
        };
        std::vector<std::string> keys{std::string()};
        std::vector<std::string> dropped;
        for (const std::string& key : _existingKeys) {
            if (key.empty() || contains(keys, key)) {
                continue;
            }
            if (contains(stored, key)) {
                keys.push_back(key);
            } else {
                dropped.push_back(key);
            }
        }
        std::vector<std::string> added;
        for (const std::string& key : stored) {
            if (!contains(keys, key)) {
                keys.push_back(key);
                if (!key.empty()) {
                    added.push_back(key);
                }
            }
        }
        if (added.empty() && dropped.empty()) {
            return false;
        }
        const bool missing = !_preferences->HasKey(listName);
        _existingKeys = std::move(keys);
        WriteKeys();
        const auto join = [](const std::vector<std::string>& list) {
            std::string text;
            for (const std::string& key : list) {
                text += (text.empty() ? "\"" : ", \"") + key + "\"";
            }
            return text;
        };
        std::string message = "Persistent dictionary \"" + _keysPrefix + "\": the key list " +
                              (missing ? "is missing" : "does not match the stored entries") +
                              "; rebuilt from the entries";
        if (!added.empty()) {
            message += ", listing " + join(added);
        }
        if (!dropped.empty()) {
            message += ", dropping " + join(dropped) + " (no entry)";
        }
        engine::Log::Warning(message);
        return true;
    }

    const std::vector<std::string>& Keys() const { return _existingKeys; }
    const std::string& Prefix() const { return _keysPrefix; }

protected:
    virtual T GetPrefValue(const std::string& name, T defaultValue) const = 0;
    virtual void SetPrefValue(const std::string& name, const T& value) = 0;

    engine::Preferences& Preferences() const { return *_preferences; }

private:
    std::string GetKeyWithPrefix(std::string_view key) const {
        std::string name;
        name.reserve(_keysPrefix.size() + 1 + key.size());
        name.append(_keysPrefix).append("/").append(key);
        return name;
    }

    void TryAddKey(std::string_view key) {
        for (const std::string& existing : _existingKeys) {
            if (existing == key) {
                return;
            }
        }
        _existingKeys.emplace_back(key);
        WriteKeys();
    }

    void TryRemoveKey(std::string_view key) {
        for (auto it = _existingKeys.begin(); it != _existingKeys.end(); ++it) {
            if (*it == key) {
                _existingKeys.erase(it);
                WriteKeys();
                return;
            }
        }
    }

    void WriteKeys() {
        std::string text;
        for (std::size_t i = 0; i < _existingKeys.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            text += _existingKeys[i];
        }
        _preferences->SetString(GetKeyWithPrefix(kPrefsStorageKey), text);
    }

    static std::vector<std::string> SplitKeys(const std::string& text) {
        std::vector<std::string> keys;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) {
                keys.push_back(text.substr(start));
                return keys;
            }
            keys.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    }

    engine::Preferences* _preferences;
    std::string _keysPrefix;
    std::vector<std::string> _existingKeys;
};

}  // namespace game::Utils::Persistent
