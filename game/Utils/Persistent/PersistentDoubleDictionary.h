#pragma once

#include <cstdint>
#include <string>

#include "game/Utils/Persistent/PersistentTextStoredDictionary.h"

namespace game::Utils::Persistent {

// 64-bit floats as invariant decimal text (shortest text that reads back the same value).
class PersistentDoubleDictionary final : public PersistentTextStoredDictionary<double> {
public:
    using PersistentTextStoredDictionary<double>::PersistentTextStoredDictionary;

protected:
    double ConvertFromString(const std::string& text) const override;
    std::string ConvertToString(const double& value) const override;
};

}  // namespace game::Utils::Persistent
