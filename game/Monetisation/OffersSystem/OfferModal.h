#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/FixedString.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/Hud/UI/Root/Offers/IAwaitableScreen.h"
#include "game/Monetisation/OffersSystem/OfferNotShown.h"
#include "packages/navigation/Base/ContextDecorator.h"

namespace game::OffersSystem {

// The frame of an offer's modal on the offers queue, opened for the placement bound under `PlacementId`:
// its controller puts the chosen variant in the variants container (the field "_variantsContainer").
// Answers true on a purchase, false when closed or when it goes without an answer; the first answer counts.
// A modal marked as not shown answers with OfferNotShown instead, whatever answer it is then given.
template <engine::FixedString PlacementId>
class OfferModal : public engine::Uses<engine::Optional<engine::Id<std::string, PlacementId>>>,
                   public UI::Root::Modals::Components::DefaultModal,
                   public UI::Root::Offers::IAwaitableScreen {
public:
    static constexpr std::string_view PLACEMENT = PlacementId.View();

    // What the offers queue binds for the modal's container.
    static Navigation::Base::ContextDecorator BindPlacement(std::string placement) {
        return [placement = std::move(placement)](engine::DiContainer& container) {
            container.BindInstance(std::string(placement)).WithId(std::string(PLACEMENT));
        };
    }

    // Raised when the modal's object starts.
    engine::Event<> OnModalLoaded;

    engine::Task<bool> GetAwaiter() override { return _awaiterTCS.GetTask(); }
    void SetResult(bool result) {
        if (_notShown.empty()) {
            _awaiterTCS.TrySetResult(result);
        } else {
            _awaiterTCS.TrySetException(std::make_exception_ptr(OfferNotShown(_notShown)));
        }
    }
    // For a controller that cannot show the offer (`why` is not empty); the modal still closes as usual.
    void MarkNotShown(std::string why) { _notShown = std::move(why); }
    std::string Placement() const {
        const auto& placement = this->template Get<engine::Optional<engine::Id<std::string, PlacementId>>>();
        return placement ? *placement : std::string();
    }
    engine::Transform* VariantsContainer() const { return _variantsContainer.Get(); }

    void Start() override {
        DefaultModal::Start();
        OnModalLoaded.Raise();
    }
    void OnDestroy() override {
        SetResult(false);
        DefaultModal::OnDestroy();
    }

protected:
    void OfferModalFields(engine::FieldVisitor& v) { v(ENGINE_FIELD(_variantsContainer), engine::Required); }

private:
    engine::Ref<engine::Transform> _variantsContainer;
    engine::TaskCompletionSource<bool> _awaiterTCS;
    std::string _notShown;
};

}  // namespace game::OffersSystem
