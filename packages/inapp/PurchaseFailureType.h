/*
 * Sorts failed purchases into payment still pending, refused beforehand, and other failures.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Quillo::InApp {

enum class PurchaseFailureType { Deferred = 0, Unprocessable = 1, Another = 2 };
ENGINE_ENUM_NAMES(PurchaseFailureType, Deferred, Unprocessable, Another);

}  // namespace game::Quillo::InApp
