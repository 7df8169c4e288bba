/*
 * Registers the concrete text holder, whose behaviour comes entirely from PTextBase.
 */
#include "game/Hud/UI/Components/PText/PText.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Components::PText);
