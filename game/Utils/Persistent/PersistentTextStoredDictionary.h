#pragma once

#include <string>

#include "game/Utils/Persistent/PersistentDictionary.h"

namespace game::Utils::Persistent {

// Base of the forms stored as text: an absent or empty text reads as the caller's default, a text that
// does not parse as 0.
template <class T>
class PersistentTextStoredDictionary : public PersistentDictionary<T> {
public:
    using PersistentDictionary<T>::PersistentDictionary;

protected:
    T GetPrefValue(const std::string& name, T defaultValue) const override {
        const std::string text = this->Preferences().GetString(name);
        if (text.empty()) {
            return defaultValue;
        }
        return ConvertFromString(text);
    }

    void SetPrefValue(const std::string& name, const T& value) override {
        this->Preferences().SetString(name, ConvertToString(value));
    }

    // Parses the stored text; 0 when it does not parse.
    virtual T ConvertFromString(const std::string& text) const = 0;
    virtual std::string ConvertToString(const T& value) const = 0;
};

}  // namespace game::Utils::Persistent
