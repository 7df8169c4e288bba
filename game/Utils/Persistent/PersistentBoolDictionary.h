#pragma once

#include <string>

#include "game/Utils/Persistent/PersistentDictionary.h"

namespace game::Utils::Persistent {

// Booleans as integer preferences: 1 for true, 0 for false; any nonzero integer reads as true.
class PersistentBoolDictionary final : public PersistentDictionary<bool> {
public:
    using PersistentDictionary<bool>::PersistentDictionary;

protected:
    bool GetPrefValue(const std::string& name, bool defaultValue) const override;
    void SetPrefValue(const std::string& name, const bool& value) override;
};

}  // namespace game::Utils::Persistent
