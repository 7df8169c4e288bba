#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// Local: live particles move with the emitter. World: they stay where they were born.
enum class ParticleSystemSimulationSpace { Local, World };
ENGINE_ENUM_NAMES(ParticleSystemSimulationSpace, Local, World);

}  // namespace engine
