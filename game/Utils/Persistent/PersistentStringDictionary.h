/*
 * Derives from PersistentDictionary directly, not from PersistentTextStoredDictionary, whose reads
 * would turn a stored empty text into the caller's default.
 */
#pragma once

#include <string>

#include "game/Utils/Persistent/PersistentDictionary.h"

namespace game::Utils::Persistent {

// Texts as text preferences.
class PersistentStringDictionary final : public PersistentDictionary<std::string> {
public:
    using PersistentDictionary<std::string>::PersistentDictionary;

protected:
    std::string GetPrefValue(const std::string& name, std::string defaultValue) const override;
    void SetPrefValue(const std::string& name, const std::string& value) override;
};

}  // namespace game::Utils::Persistent
