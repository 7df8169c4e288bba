/*
 * Registers InteractableFinder as a component; its behaviour is inline in the header.
 */
#include "game/Cat/PropsInteraction/StandIns/InteractableFinder.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::InteractableFinder);
