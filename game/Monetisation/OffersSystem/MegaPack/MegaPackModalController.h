#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/MegaPack/IMegaPackService.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModal.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackRecords.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackVariantBase.h"

namespace game::OffersSystem::MegaPack {

// One variant template of the mega-pack modal and the variant id it stands for.
struct MegaPackVariantTemplate {
    ENGINE_TYPE_NAME(MegaPackVariantTemplate)
    std::string VariantID;
    engine::AssetReference Template;
    ENGINE_FIELDS(MegaPackVariantTemplate);
};
using MegaPackVariantTemplates = std::vector<MegaPackVariantTemplate>;

// Chooses the mega-pack variant of this show, makes its view in the modal and answers the modal: false
// when closed or when there is nothing to show, true when the pack is bought (recorded in the modal's save
// and as the mega-pack service's bought flag).
class MegaPackModalController final
    : public engine::Uses<engine::DiContainer, Core::Services::RemoteConfig::IRemoteConfigService,
                          Core::Services::Saving::ISavingService, MegaPackModal, IOffersService,
                          MegaPackVariantTemplates, engine::Optional<IMegaPackService>>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(MegaPackModalController)

public:
    static inline const Core::Services::Saving::SaveKey<int> SUBSCRIPTION_SHOWN_COUNT{
        "monetization/subscription/shownCount"};
    static inline const Core::Services::Saving::SaveKey<int> MEGAPACK_LAST_SHOWN_VARIANT_INDEX{
        "monetization/megapack/lastVariantIndex"};
    static inline const Core::Services::Saving::SaveKey<int> MEGAPACK_SHOWN_COUNT{
        "monetization/megapack/shownCount"};
    static inline const Core::Services::Saving::SaveKey<MegaPackSaves> MEGAPACK_SAVES{
        "monetization/megapack/save"};

    void Initialize() override;
    void LateDispose() override;

    const std::string& CurrentVariantId() const { return _currentMegaPackVariantId; }
    const MegaPackVariantSetup& CurrentSetup() const { return _currentSetup; }
    MegaPackVariantBase* CurrentView() const { return _currentView.Get(); }

    // The template for a variant id: the last of that id, else the first; null without templates.
    static const MegaPackVariantTemplate* ChooseTemplate(const MegaPackVariantTemplates& templates,
                                                         const std::string& variantId);

private:
    void Setup();
    void Exit();
    // Closes a modal that could not show its offer: it answers OfferNotShown.
    void ExitUnseen(const std::string& why);
    engine::Task<void> ExitAtEndOfFrame();
    void HandleCloseButtonClick();
    void HandlePurchaseStatus(bool bought);
    void Detach();

    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _subscribeShownCount;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _lastShownIndex;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _megaPackShownCount;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<MegaPackSaves>> _saves;
    std::string _defaultMegaPackVariantId;
    std::string _currentMegaPackVariantId;
    MegaPackVariantsPerShow _variantsPerShowSetup;
    std::vector<MegaPackVariantSetup> _megaPacksVariants;
    MegaPackVariantSetup _currentSetup;
    engine::Ref<MegaPackVariantBase> _currentView;
    engine::EventHandle _loaded{};
    engine::EventHandle _close{};
    engine::EventHandle _purchase{};
    bool _exiting = false;
};

}  // namespace game::OffersSystem::MegaPack
