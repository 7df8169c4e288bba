/*
 * Registers the inventory cell class with the component registry.
 */
#include "game/UI/Root/Inventory/InventoryViewCell.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UI::Root::Inventory::InventoryViewCell);
