/*
 * Stores bools as integers for the base dictionary, which supplies the full prefixed names and
 * maintains the key list itself.
 */
#include "game/Utils/Persistent/PersistentBoolDictionary.h"

namespace game::Utils::Persistent {

bool PersistentBoolDictionary::GetPrefValue(const std::string& name, bool defaultValue) const {
    return Preferences().GetInt(name, defaultValue ? 1 : 0) != 0;
}

void PersistentBoolDictionary::SetPrefValue(const std::string& name, const bool& value) {
    Preferences().SetInt(name, value ? 1 : 0);
}

}  // namespace game::Utils::Persistent
