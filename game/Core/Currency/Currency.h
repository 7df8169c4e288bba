/*
 * Holds one currency's amount as plain data, zero of NONE by default, with its fields open to
 * visitors.
 */
#pragma once

#include <cstdint>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Data/CurrencyType.h"

namespace game::Core::Currency {

// One balance.
struct Currency {
    ENGINE_TYPE_NAME(Currency)

    CurrencyType Type = CurrencyType::NONE;
    std::int32_t Amount = 0;

    ENGINE_FIELDS(Currency);
};

}  // namespace game::Core::Currency
