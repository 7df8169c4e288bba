#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/rx/ReactiveProperty.h"

namespace game::OffersSystem::MegaPack {

// The mega pack ("megaPack"): whether it has been bought (saved), whether its modal is open (which hides
// the banner) and its claim.
class IMegaPackService {
public:
    virtual ~IMegaPackService() = default;
    virtual bool PurchasedMegaPack() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsOpenedMegaPackPopUp() const = 0;
    // Obtains the offer (the mega pack by default); on success sets the bought flag and shows the mega
    // pack's contents on the rewards screen.
    virtual engine::Task<bool> Claim(std::optional<std::string> offerId = std::nullopt) = 0;
    // Clears the open mark and takes the front offer modal away.
    virtual void Close() = 0;
    // The open mark; the banner hides while it is set.
    virtual void SetOpenSubscriptionPopUp(bool status) = 0;
    // Records a purchase made elsewhere (the mega-pack modal).
    virtual void SetPurchasedMegaPack() = 0;
};

}  // namespace game::OffersSystem::MegaPack
