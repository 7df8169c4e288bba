/*
 * Names the members of each rule record to a field visitor, which is how the JSON codec reaches
 * them. The member's own name serves as its name in the configuration, so renaming one here or in
 * the header changes which remote member is read. A member left out of its list would keep its
 * default whatever the configuration says.
 */
#include "game/Monetisation/OffersSystem/OfferPresenterData/OfferPresenterRecords.h"

namespace game::OffersSystem::Data::OffersPresenter {

void OfferTypeTier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Tier));
}

void OfferTierWeight::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Tier));
    v(ENGINE_FIELD(Weight));
}

void TierAddWeight::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Tier));
    v(ENGINE_FIELD(AddedWeight));
}

void WeightGroup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(MinWeight));
    v(ENGINE_FIELD(MaxWeight));
    v(ENGINE_FIELD(TiersToShow));
}

void PlacementOverride::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(OfferPlacement));
    v(ENGINE_FIELD(CascadeStrategy));
    v(ENGINE_FIELD(CascadeInterruptionStrategy));
}

void ExhaustionGroup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(MinExhaustion));
    v(ENGINE_FIELD(MaxExhaustion));
    v(ENGINE_FIELD(CascadeNumber));
    v(ENGINE_FIELD(ExhaustionDecrease));
    v(ENGINE_FIELD(ExhaustionAddedOnCanceled));
    // Inside this method the name means the member, the optional list of overrides, and not the
    // record type of the same name.
    v(ENGINE_FIELD(PlacementOverride));
}

void OfferGroup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Offers));
}

void PlacementGroups::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Placement));
    v(ENGINE_FIELD(Groups));
}

void PlacementSubVariant::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Placement));
    v(ENGINE_FIELD(SubVariant));
}

}  // namespace game::OffersSystem::Data::OffersPresenter
