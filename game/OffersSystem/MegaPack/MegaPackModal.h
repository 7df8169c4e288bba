#pragma once

#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/UI/Root/Offers/IAwaitableScreen.h"
#include "packages/navigation/Base/ContextDecorator.h"

namespace game::OffersSystem::MegaPack {

// The frame of the mega-pack modal on the offers queue: its controller puts the chosen variant in the
// variants container. Answers true when the pack was bought, false when closed or when it goes without
// an answer; the first answer counts.
class MegaPackModal final
    : public engine::Uses<engine::Optional<engine::Id<std::string, "MEGA_PACK_PLACEMENT">>>,
      public UI::Root::Modals::Components::DefaultModal,
      public UI::Root::Offers::IAwaitableScreen {
    ENGINE_COMPONENT(MegaPackModal)

public:
    static constexpr const char* PLACEMENT = "MEGA_PACK_PLACEMENT";
    static Navigation::Base::ContextDecorator BindPlacement(std::string placement);

    // Raised when the modal's object starts.
    engine::Event<> OnModalLoaded;

    engine::Task<bool> GetAwaiter() override { return _answer.GetTask(); }
    void SetResult(bool result) { _answer.TrySetResult(result); }
    std::string Placement() const;
    engine::Transform* VariantsContainer() const { return _variantsContainer.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(MegaPackModal);

private:
    engine::Ref<engine::Transform> _variantsContainer;
    engine::TaskCompletionSource<bool> _answer;
};

}  // namespace game::OffersSystem::MegaPack
