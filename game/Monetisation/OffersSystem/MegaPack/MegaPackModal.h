#pragma once

#include "game/Monetisation/OffersSystem/OfferModal.h"

namespace game::OffersSystem::MegaPack {

// The mega-pack modal: true when the pack was bought.
class MegaPackModal final : public OfferModal<"MEGA_PACK_PLACEMENT"> {
    ENGINE_COMPONENT(MegaPackModal)

public:
    ENGINE_FIELDS(MegaPackModal);
};

}  // namespace game::OffersSystem::MegaPack
