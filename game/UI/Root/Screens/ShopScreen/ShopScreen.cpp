/*
 * Enters ShopScreen in the component registry.
 */
#include "game/UI/Root/Screens/ShopScreen/ShopScreen.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::ShopScreen);
