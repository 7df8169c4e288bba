#pragma once

#include <stdexcept>
#include <string>

namespace game::OffersSystem {

// The answer of an offer's modal that could not show (its variant has no settings or template): the
// player saw nothing, so the cascade counts neither a purchase nor a refusal.
class OfferNotShown final : public std::runtime_error {
public:
    explicit OfferNotShown(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace game::OffersSystem
