/*
 * Binds the keyed dictionary to integer preferences by overriding its two value hooks; the
 * constructors and the key handling come from the base.
 */
#pragma once

#include <string>

#include "game/Utils/Persistent/PersistentDictionary.h"

namespace game::Utils::Persistent {

// Integers as integer preferences.
class PersistentIntDictionary final : public PersistentDictionary<int> {
public:
    using PersistentDictionary<int>::PersistentDictionary;

protected:
    int GetPrefValue(const std::string& name, int defaultValue) const override;
    void SetPrefValue(const std::string& name, const int& value) override;
};

}  // namespace game::Utils::Persistent
