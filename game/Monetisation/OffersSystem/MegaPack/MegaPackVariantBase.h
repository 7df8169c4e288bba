#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackRecords.h"

namespace game::OffersSystem::MegaPack {

// The base of every mega-pack variant view: its id, the close button shown after the setup's delay (never
// when the setup says so), and the purchase answer its controller gives.
class MegaPackVariantBase : public engine::Component {
    ENGINE_COMPONENT(MegaPackVariantBase)

public:
    engine::Event<bool> PurchaseNotification;
    engine::Event<> OnLoadSettings;

    const std::string& VariantID() const { return _variantId; }
    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }
    const MegaPackVariantSetup& Setup() const { return _setup; }

    virtual void SetSettings(const MegaPackVariantSetup& setup, bool showCloseButton);
    virtual void ShowCloseButton(float secondsDelay);
    void NotifyPurchaseResult(bool purchaseStatus) { PurchaseNotification.Raise(purchaseStatus); }

    void OnDestroy() override;
    ENGINE_FIELDS(MegaPackVariantBase);

private:
    engine::Task<void> RevealCloseButton(float secondsDelay, engine::CancellationToken token);
    void SetCloseButtonVisible(bool visible);

    std::string _variantId;
    engine::Ref<engine::ui::Button> _closeButton;
    MegaPackVariantSetup _setup;
    bool _showCloseButton = false;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
};

}  // namespace game::OffersSystem::MegaPack
