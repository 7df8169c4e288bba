/*
 * Carries the purchased product to ProcessPurchase through a plain pointer, null by default.
 */
#pragma once

namespace vendors::billing {

struct Product;

struct PurchaseEventArgs {
    Product* PurchasedProduct = nullptr;
};

}  // namespace vendors::billing
