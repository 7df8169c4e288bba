/*
 * Hands the members of the two settings types to a field visitor, which is how the JSON codec
 * reaches them by name. The outer list includes three unit behaviours, whose own list then covers
 * the nested objects.
 */
#include "vendors/ads/AdsSimulationSettings.h"

#include "engine/json/FieldVisitor.h"

namespace vendors::ads {

void AdUnitBehaviour::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Load));
    v(ENGINE_FIELD(LoadError));
    v(ENGINE_FIELD(LoadErrorMessage));
    v(ENGINE_FIELD(Show));
    v(ENGINE_FIELD(DisplayError));
    v(ENGINE_FIELD(DisplayErrorMessage));
    v(ENGINE_FIELD(Clicked));
}

// A setting added to the struct has to be added here too, or the visitor never sees it.
void AdsSimulationSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(InitializeDelaySeconds));
    v(ENGINE_FIELD(LoadDelaySeconds));
    v(ENGINE_FIELD(ShowDurationSeconds));
    v(ENGINE_FIELD(Interstitial));
    v(ENGINE_FIELD(Rewarded));
    v(ENGINE_FIELD(Banner));
    v(ENGINE_FIELD(NetworkName));
    v(ENGINE_FIELD(Revenue));
    v(ENGINE_FIELD(CountryCode));
    v(ENGINE_FIELD(RewardLabel));
    v(ENGINE_FIELD(RewardAmount));
    v(ENGINE_FIELD(IsTablet));
    v(ENGINE_FIELD(HasUserConsent));
    v(ENGINE_FIELD(BidDelaySeconds));
    v(ENGINE_FIELD(BidSucceeds));
    v(ENGINE_FIELD(BidErrorCode));
    v(ENGINE_FIELD(BidErrorMessage));
}

}  // namespace vendors::ads
