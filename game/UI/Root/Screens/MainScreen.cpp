#include "game/UI/Root/Screens/MainScreen.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::MainScreen);
