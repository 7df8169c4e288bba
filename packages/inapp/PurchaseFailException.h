/*
 * Brings a failed purchase to the caller awaiting PurchaseProduct, with a coarse type to branch on
 * and a finer reason.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "packages/inapp/PurchaseFailureType.h"
#include "vendors/billing/PurchaseFailureReason.h"

namespace game::Quillo::InApp {

// A purchase that did not end in a purchased product.
class PurchaseFailException : public std::runtime_error {
public:
    // The manager passes Unknown as reason where the store gave none, as for an unconfigured
    // product or a pending payment.
    PurchaseFailException(const std::string& message, PurchaseFailureType type,
                          vendors::billing::PurchaseFailureReason reason)
        : std::runtime_error(message), _type(type), _reason(reason) {}

    PurchaseFailureType Type() const noexcept { return _type; }
    vendors::billing::PurchaseFailureReason Reason() const noexcept { return _reason; }

private:
    PurchaseFailureType _type;
    vendors::billing::PurchaseFailureReason _reason;
};

}  // namespace game::Quillo::InApp
