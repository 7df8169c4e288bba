#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/PropertyConfigParsedResult.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ISubscriptionService.h"

namespace game::Core::Signals {
struct AppStateChangeSignal;
}

namespace game::Properties {

// Owns the needs and the modifiers. At start a saved cat ("Properties" and "Modifiers" packages) is
// loaded and caught up over the time since the last quit (and, with "isAutoSleepOnExit", the auto-sleep
// catch-up, repeated after every return of the focus); a new cat gets the remote initial levels. The
// base drain is then made anew from the remote durations. The packages hold the very objects in use.
class PropertiesProvider final
    : public engine::Uses<Core::Services::Saving::ISavingService,
                          Core::Services::RemoteConfig::IRemoteConfigService,
                          OffersSystem::ISubscriptionService, Core::Services::AppSession::IAppSessionService,
                          engine::SignalBus, engine::Optional<Configs::RemoteConfigDefaults>>,
      public IPropertiesProvider,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(PropertiesProvider)

public:
    using PropertyList = std::vector<std::shared_ptr<IProperty>>;
    using ModifierList = std::vector<std::shared_ptr<IPropertyModifier>>;
    static inline const Core::Services::Saving::SaveKey<std::optional<ModifierList>> MODIFIERS_KEY{
        "Modifiers"};
    static inline const Core::Services::Saving::SaveKey<std::optional<PropertyList>> PROPERTIES_KEY{
        "Properties"};

    ModifierList& PropertyModifiers() override { return *_modifiers; }
    PropertiesSet& Properties() override { return _properties; }
    void Initialize() override;
    void Dispose() override;

    const PropertyConfigParsedResult& ParsedConfig() const noexcept { return _propertyConfigParsedResult; }
    // Applies "sleepBySecondImpact" with the base drain taken out over the time since the last focus
    // loss of this run (else since the last quit); nothing while the cat sleeps in the game.
    void CalculateSleepingEnergy();

private:
    void LoadSaved(PropertyList& saved);
    void CreateNew();
    void ReSetupBasePropertiesModifiers();
    void SetPropertiesToModifiers();
    // The full-drain duration of the need, minutes; 0 when the need has none.
    float DrainDuration(PropertyType type) const;
    void HandleAppStateChanged(const Core::Signals::AppStateChangeSignal& signal);

    PropertiesSet _properties;
    std::optional<engine::DateTime> _focusLostDate;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::optional<PropertyList>>> _propertiesContainer;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::optional<ModifierList>>> _modifiersContainer;
    // The live list: the "Modifiers" package's list (a list of its own until the package exists).
    ModifierList* _modifiers = &_ownModifiers;
    ModifierList _ownModifiers;
    PropertyConfigParsedResult _propertyConfigParsedResult;
    engine::SignalSubscription _appStateSubscription;
};

}  // namespace game::Properties
