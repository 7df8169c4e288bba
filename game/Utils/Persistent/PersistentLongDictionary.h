#pragma once

#include <cstdint>
#include <string>

#include "game/Utils/Persistent/PersistentTextStoredDictionary.h"

namespace game::Utils::Persistent {

// 64-bit integers as decimal text, a minus sign first for a negative value.
class PersistentLongDictionary final : public PersistentTextStoredDictionary<std::int64_t> {
public:
    using PersistentTextStoredDictionary<std::int64_t>::PersistentTextStoredDictionary;

protected:
    std::int64_t ConvertFromString(const std::string& text) const override;
    std::string ConvertToString(const std::int64_t& value) const override;
};

}  // namespace game::Utils::Persistent
