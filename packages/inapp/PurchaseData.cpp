/*
 * Builds purchase records from the store's products and names the fields that go into their JSON
 * form.
 */
#include "packages/inapp/PurchaseData.h"

namespace game::Quillo::InApp {

void PurchaseData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(originalTransactionId));
    v(ENGINE_FIELD(transactionId));
    v(ENGINE_FIELD(productId));
    v(ENGINE_FIELD(receiptString));
    v(ENGINE_FIELD(type));
}

// Leaves originalTransactionId empty and keeps a pointer to the product, which the record does not
// own.
PurchaseData PurchaseData::FromProduct(vendors::billing::Product& product) {
    PurchaseData data;
    data.transactionId = product.TransactionId;
    data.productId = product.Definition.Id;
    data.receiptString = product.Receipt;
    data.type = product.Definition.Type;
    data.product = &product;
    return data;
}

engine::JsonValue PurchaseData::GetParsedReceipt() const {
    return engine::JsonValue::Parse(receiptString);
}

}  // namespace game::Quillo::InApp
