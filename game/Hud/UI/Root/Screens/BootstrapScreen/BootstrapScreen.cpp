/*
 * Registers the component; the screen adds nothing to its base.
 */
#include "game/Hud/UI/Root/Screens/BootstrapScreen/BootstrapScreen.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::BootstrapScreen);
