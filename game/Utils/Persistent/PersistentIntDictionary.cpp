/*
 * Passes values straight to integer preferences with no text step, which leaves the default for an
 * absent name to GetInt.
 */
#include "game/Utils/Persistent/PersistentIntDictionary.h"

namespace game::Utils::Persistent {

int PersistentIntDictionary::GetPrefValue(const std::string& name, int defaultValue) const {
    return Preferences().GetInt(name, defaultValue);
}

void PersistentIntDictionary::SetPrefValue(const std::string& name, const int& value) {
    Preferences().SetInt(name, value);
}

}  // namespace game::Utils::Persistent
