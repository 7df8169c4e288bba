/*
 * Hands the fields of the three settings structs to a visitor, one list per struct, so that code
 * which walks the fields, such as the JSON decoding of the settings file, needs no knowledge of
 * the structs. A new field has to be added to its struct's list as well as to the header.
 */
#include "vendors/billing/BillingSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::billing {

void CatalogueProduct::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Id));
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Title));
    v(ENGINE_FIELD(Description));
    v(ENGINE_FIELD(PriceText));
    v(ENGINE_FIELD(Currency));
    v(ENGINE_FIELD(PriceMicros));
    v(ENGINE_FIELD(SubscriptionPeriodSeconds));
}

void ProductPurchaseOutcome::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ProductId));
    v(ENGINE_FIELD(Outcome));
    v(ENGINE_FIELD(FailureReason));
}

// Products and ProductOutcomes hold structs that have their own lists above.
void BillingSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Products));
    v(ENGINE_FIELD(ApplicationId));
    v(ENGINE_FIELD(AnswerDelaySeconds));
    v(ENGINE_FIELD(Initialize));
    v(ENGINE_FIELD(InitializeFailureReason));
    v(ENGINE_FIELD(InitializeFailureMessage));
    v(ENGINE_FIELD(Purchase));
    v(ENGINE_FIELD(FailureReason));
    v(ENGINE_FIELD(ProductOutcomes));
    v(ENGINE_FIELD(PendingCompletionSeconds));
    v(ENGINE_FIELD(RedeliverOwnedOnInitialize));
    v(ENGINE_FIELD(RestoreSucceeds));
    v(ENGINE_FIELD(RestoreError));
    v(ENGINE_FIELD(Seed));
}

}  // namespace vendors::billing
