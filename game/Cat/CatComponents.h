#pragma once

namespace game::Cat {

// Registers the cat's component classes (names and injectors) and animation events, and the engine's
// physics, render and animation components the cat template names. Idempotent; call once at start-up
// (static registration would be dropped by the linker).
void RegisterCatComponents();

}  // namespace game::Cat
