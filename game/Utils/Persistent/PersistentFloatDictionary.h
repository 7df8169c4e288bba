#pragma once

#include <cstdint>
#include <string>

#include "game/Utils/Persistent/PersistentTextStoredDictionary.h"

namespace game::Utils::Persistent {

// 32-bit floats as invariant decimal text (shortest text that reads back the same value).
class PersistentFloatDictionary final : public PersistentTextStoredDictionary<float> {
public:
    using PersistentTextStoredDictionary<float>::PersistentTextStoredDictionary;

protected:
    float ConvertFromString(const std::string& text) const override;
    std::string ConvertToString(const float& value) const override;
};

}  // namespace game::Utils::Persistent
