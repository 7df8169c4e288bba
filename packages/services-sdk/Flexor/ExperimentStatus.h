/*
 * Names the states of an experiment; the enumerator names double as the JSON texts.
 */
#pragma once

#include <cstdint>

#include "engine/json/EnumNames.h"

namespace game::OrbexSdk::Flexor {

enum class ExperimentStatus : std::int32_t { running = 0, collecting = 1, skipped = 2 };
ENGINE_ENUM_NAMES(ExperimentStatus, running, collecting, skipped);

}  // namespace game::OrbexSdk::Flexor
