/*
 * Registers the toilet visualiser as a component; IdleVisualizer supplies its behaviour.
 */
#include "game/Care/PropertyVisualizers/CatToiletVisualizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

ENGINE_REGISTER_COMPONENT(game::PropertyVisualizers::CatToiletVisualizer);
