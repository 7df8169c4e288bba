/*
 * Registers the component so that object data can name it as a type.
 */
#include "game/Hud/UI/Common/PText.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Common::PText);
