/*
 * Hands its field listing on to OfferModalFields, as the modal adds no fields, and registers the
 * component.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

namespace game::OffersSystem::MegaPack {

void MegaPackModal::OwnFields(engine::FieldVisitor& v) {
    OfferModalFields(v);
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackModal);
