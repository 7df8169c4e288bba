#pragma once

#include <cstdint>
#include <string>

#include "game/Utils/Persistent/PersistentSpecialTypeDictionary.h"

namespace game::Utils::Persistent {

// 64-bit integers as decimal text, a minus sign first for a negative value.
class PersistentLongDictionary final : public PersistentSpecialTypeDictionary<std::int64_t> {
public:
    using PersistentSpecialTypeDictionary<std::int64_t>::PersistentSpecialTypeDictionary;

protected:
    std::int64_t ConvertFromString(const std::string& text) const override;
    std::string ConvertToString(const std::int64_t& value) const override;
};

}  // namespace game::Utils::Persistent
