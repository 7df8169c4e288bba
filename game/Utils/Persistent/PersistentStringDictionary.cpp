/*
 * Stores texts unconverted and asks HasKey before reading, so the default is returned for an
 * absent name without a read, and a present name is read even when its text is empty.
 */
#include "game/Utils/Persistent/PersistentStringDictionary.h"

namespace game::Utils::Persistent {

std::string PersistentStringDictionary::GetPrefValue(const std::string& name,
                                                     std::string defaultValue) const {
    if (!Preferences().HasKey(name)) {
        return defaultValue;
    }
    return Preferences().GetString(name, defaultValue);
}

void PersistentStringDictionary::SetPrefValue(const std::string& name, const std::string& value) {
    Preferences().SetString(name, value);
}

}  // namespace game::Utils::Persistent
