#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// Where particles are born, in the emitter's local space, and which way they fly:
// Sphere and Hemisphere (the +z half) outwards from the centre, within Radius; Cone from a disc of
// Radius in the xy plane along +z, spreading by up to Angle degrees; Box inside BoxSize along +z.
enum class ParticleSystemShape { Sphere, Hemisphere, Cone, Box };
ENGINE_ENUM_NAMES(ParticleSystemShape, Sphere, Hemisphere, Cone, Box);

}  // namespace engine
