#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/OffersSystem/IOfferPresenter.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/Monetisation/OffersSystem/OfferPresenterData/OfferPresentingRemoteData.h"

namespace game::OffersSystem {

// The rules that decide whether offers show at a placement, which and in what order, and the cascade that
// shows them one after the other through their presenters. Keeps the player's monetisation weight and
// user exhaustion, moved by elapsed days at every start, by purchases and by refusals. A cascade, however
// it ends, clears the busy state and (at a placement that is not manual) records its end time.
// The presenters use services that use this one: they are let go at Dispose, or the whole group would keep
// itself alive after its container.
class OfferPresentingService final
    : public engine::Uses<engine::DiContainer, Core::Services::RemoteConfig::IRemoteConfigService,
                          Core::Services::Saving::ISavingService,
                          Core::Services::AppSession::IAppSessionService>,
      public IOfferPresentingService,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(OfferPresentingService)

public:
    static inline const Core::Services::Saving::SaveKey<int> WEIGHT{"IAP/Weight"};
    static inline const Core::Services::Saving::SaveKey<int> EXHAUSTION{"IAP/Exhaustion"};
    static inline const Core::Services::Saving::SaveKey<engine::DateTime> LAST_TIME_OPEN{"IAP/LastTimeOpen"};

    void Bootstrap() override;
    void Dispose() override;
    engine::Task<bool> ShowOfferAt(Placement placement) override;

    const Data::OffersPresenter::OfferPresentingRemoteData& RemoteData() const { return _remoteData; }
    const std::vector<Data::OffersPresenter::PlacementSubVariant>& PlacementSubVariants() const {
        return _remoteData.PlacementSubVariants();
    }
    int Weight() const { return _weight ? _weight->Item() : 0; }
    int Exhaustion() const { return _exhaustion ? _exhaustion->Item() : 0; }
    bool OffersPresenting() const { return _offersPresenting; }

    // The offer types a non-busy request at this placement would cascade through, in order (the rules
    // of steps 1 to 8, without showing anything). Empty when the placement shows nothing; throws for the
    // faults of the rule data.
    std::vector<std::string> DecideOffers(const std::string& placement);

private:
    struct Decision {
        std::vector<std::string> offers;
        bool manual = false;
        Data::OffersPresenter::CascadeInterruptionStrategy interruption{};
    };
    std::optional<Decision> Decide(const std::string& name);
    std::vector<std::string> GetOffers(const std::vector<std::string>& groups, bool manual,
                                       const Data::OffersPresenter::WeightGroup* weightBand) const;
    engine::Task<bool> TryShowOffer(std::vector<std::string> offers, Placement placement, bool manual,
                                    Data::OffersPresenter::CascadeInterruptionStrategy interruption);
    void EndCascade(bool manual);
    void OnOfferAccepted(const std::string& tier);
    void OnOfferCanceled();
    void SetWeight(long long value);
    void SetExhaustion(long long value);
    IAwaitableOfferPresenter* GetPresenter(const std::string& offerType) const;

    Data::OffersPresenter::OfferPresentingRemoteData _remoteData;
    std::vector<std::shared_ptr<IAwaitableOfferPresenter>> _presenters;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _weight;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _exhaustion;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<engine::DateTime>> _lastTimeOpen;
    double _lastOfferShowTime = -std::numeric_limits<double>::infinity();
    bool _offersPresenting = false;
    bool _bootstrapped = false;
    Data::OffersPresenter::ExhaustionGroup _currentExhaustionGroup;
};

}  // namespace game::OffersSystem
