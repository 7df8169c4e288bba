/*
 * Declares the component that keeps one variant's settings and times its close button. The id and
 * the button come from serialised fields, while the settings arrive at run time through
 * SetSettings, which also starts the button's delay.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionRecords.h"

namespace game::OffersSystem::Subscription {

// The base of every subscription variant view: its id and the close button shown after the delay.
class SubscriptionVariant : public engine::Component {
    ENGINE_COMPONENT(SubscriptionVariant)

public:
    const std::string& VariantID() const { return _variantId; }
    // Null when no button is assigned, so callers must check it.
    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }
    const Subscription::SubscriptionSettings& Settings() const { return _settings; }

    virtual void SetSettings(const Subscription::SubscriptionSettings& settings);
    // Takes seconds: 0 still goes through the delay, and a negative value hides the button without
    // starting a wait.
    virtual void ShowCloseButton(float seconds);

    void OnDestroy() override;
    ENGINE_FIELDS(SubscriptionVariant);

private:
    engine::Task<void> RevealCloseButton(float seconds, engine::CancellationToken token);
    void SetCloseButtonVisible(bool visible);

    std::string _variantId;
    engine::Ref<engine::ui::Button> _closeButton;
    Subscription::SubscriptionSettings _settings;
    // Belongs to the latest wait; null until the first delay starts and again after OnDestroy.
    std::unique_ptr<engine::CancellationTokenSource> _cts;
};

}  // namespace game::OffersSystem::Subscription
