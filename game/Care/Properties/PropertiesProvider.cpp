/*
 * Builds the live needs and modifiers at start and brings them up to date with the time spent
 * away. Initialize parses the config, opens the two save packages, and then either loads and
 * catches up a saved state or calls CreateNew; both paths end by making the base drains. Modifiers
 * act on needs through pointers, so SetPropertiesToModifiers has to run after either side is
 * replaced. Later work comes from focus changes, which are followed when auto-sleep is on and a
 * save was loaded.
 */
#include "game/Care/Properties/PropertiesProvider.h"

#include <cmath>
#include <string>
#include <typeindex>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/Care/Properties/ContinuousEnergyModifier.h"
#include "game/Care/Properties/ContinuousMoodModifier.h"
#include "game/Care/Properties/ContinuousSatietyModifier.h"
#include "game/Care/Properties/ContinuousToiletModifier.h"
#include "game/Care/Properties/ContinuousWashingModifier.h"
#include "game/Care/Properties/HygieneProperty.h"
#include "game/Care/Properties/IModifierByTime.h"
#include "game/Care/Properties/ModifiersTags.h"
#include "game/Care/Properties/PropertyDataParser.h"
#include "game/Core/Signals/AppStateChangeSignal.h"

namespace game::Properties {

namespace {

// A continuous modifier of the need `type` (none for hygiene).
std::shared_ptr<IPropertyModifier> MakeContinuous(PropertyType type, float rate,
                                                  std::vector<std::string> tags) {
    switch (type) {
        case PropertyType::Mood:
            return std::make_shared<ContinuousMoodModifier>(rate, std::move(tags));
        case PropertyType::Satiety:
            return std::make_shared<ContinuousSatietyModifier>(rate, std::move(tags));
        case PropertyType::Toilet:
            return std::make_shared<ContinuousToiletModifier>(rate, std::move(tags));
        case PropertyType::Washing:
            return std::make_shared<ContinuousWashingModifier>(rate, std::move(tags));
        case PropertyType::Energy:
            return std::make_shared<ContinuousEnergyModifier>(rate, std::move(tags));
        // Hygiene is derived from toilet and washing and gets no modifier, so callers must expect
        // null for it.
        case PropertyType::Hygiene:
            break;
    }
    return nullptr;
}

bool HasTag(IPropertyModifier& modifier, std::string_view tag) {
    for (const std::string& carried : modifier.Tags()) {
        if (carried == tag) {
            return true;
        }
    }
    return false;
}

// The base drain per second of a need whose full drain takes `minutes`; 0 without a usable duration.
float BaseRate(float minutes) {
    // For example, 1440 minutes give -1/86400 of the full level per second. NaN fails the first
    // test and infinity the second.
    return minutes > 0 && std::isfinite(minutes) ? -1.0f / (minutes * 60.0f) : 0.0f;
}

std::string SpanText(engine::TimeSpan span) {
    return engine::Format("{0} s", span.TotalSeconds());
}

}  // namespace

void PropertiesProvider::Initialize() {
    _propertyConfigParsedResult =
        PropertyDataParser(Get<Core::Services::RemoteConfig::IRemoteConfigService>(),
                           Get<OffersSystem::ISubscriptionService>(), Get<Configs::RemoteConfigDefaults>())
            .ParseConfig();
    _modifiersContainer =
        Get<Core::Services::Saving::ISavingService>()->GetPackage<std::optional<ModifierList>>(MODIFIERS_KEY,
                                                                                               std::nullopt);
    _propertiesContainer =
        Get<Core::Services::Saving::ISavingService>()->GetPackage<std::optional<PropertyList>>(PROPERTIES_KEY,
                                                                                               std::nullopt);

    std::optional<PropertyList>& savedProperties = _propertiesContainer->Item();
    std::optional<ModifierList>& savedModifiers = _modifiersContainer->Item();
    // Both lists have to be present. If one is missing or did not decode, CreateNew replaces the
    // pair, so a saved half is not mixed with a new one.
    if (savedProperties && savedModifiers) {
        // Set before LoadSaved, which removes null modifiers through this pointer. It points into
        // the package's item, so replacing that item means taking the pointer again.
        _modifiers = &*savedModifiers;
        LoadSaved(*savedProperties);
        // A decoded modifier brings its own copy of its need from the save. Without this rebinding
        // the catch-up below would change those copies and not the live levels.
        SetPropertiesToModifiers();
        engine::Log::Info("PropertiesProvider: saved needs loaded\n" + _properties.ToString());

        const engine::DateTime closeDate =
            Get<Core::Services::AppSession::IAppSessionService>()->GetLastSessionQuitTime();
        engine::Log::Info("PropertiesProvider: last session quit time {0}", closeDate.ToIso8601());
        const engine::TimeSpan offline = engine::DateTime::UtcNow() - closeDate;
        // The saved modifiers do the catch-up, at the rates they were saved with, before the base
        // drains are remade from the current config. Modifiers that are not time-based are passed
        // over.
        for (const std::shared_ptr<IPropertyModifier>& modifier : *_modifiers) {
            if (auto* byTime = dynamic_cast<IModifierByTime*>(modifier.get())) {
                byTime->ModifyByTimeInterval(offline);
            }
        }
        if (_propertyConfigParsedResult.isAutoSleepOnExit) {
            // Runs while modifiers tagged as sleeping are still in the list, since the check
            // inside depends on finding them.
            CalculateSleepingEnergy();
            _appStateSubscription =
                Get<engine::SignalBus>()->Subscribe(this, &PropertiesProvider::HandleAppStateChanged);
        }
        ReSetupBasePropertiesModifiers();
        return;
    }
    CreateNew();
}

void PropertiesProvider::LoadSaved(PropertyList& saved) {
    // Entries that did not decode, and repeats of a need, are dropped.
    for (const std::shared_ptr<IProperty>& property : saved) {
        if (!property) {
            continue;
        }
        // typeid on a reference yields the object's concrete class, so repeats are judged by class
        // and the first entry wins.
        const IProperty& held = *property;
        if (!_properties.Get(std::type_index(typeid(held)))) {
            _properties.Add(property);
        }
    }
    // A saved list that lost a need (an unreadable entry) gets it back at its initial level.
    const InitialPropertyData& initial = _propertyConfigParsedResult.InitialPropertyData;
    // The need's class is taken from the pointer passed in, so one lambda serves the five needs.
    // The argument is built even when it turns out not to be needed.
    auto restore = [&](auto made) {
        using T = typename decltype(made)::element_type;
        if (!_properties.Get<T>()) {
            engine::Log::Warning(
                "PropertiesProvider: the saved needs lack {0}; it starts at its initial level",
                std::string(engine::TypeName<T>()));
            _properties.Add(made);
        }
    };
    restore(std::make_shared<MoodProperty>(initial.MoodPropertyValue));
    restore(std::make_shared<SatietyProperty>(initial.SatietyPropertyValue));
    restore(std::make_shared<ToiletProperty>(initial.ToiletPropertyValue));
    restore(std::make_shared<EnergyProperty>(initial.EnergyPropertyValue));
    restore(std::make_shared<WashingProperty>(initial.WashingPropertyValue));
    // Written back before hygiene is added, so the package gets the repaired list without the
    // derived need. The list shares the objects in use, which is how later level changes reach the
    // save.
    saved = _properties.GetSerializable();
    _properties.Add(std::make_shared<HygieneProperty>(_properties.Get<ToiletProperty>(),
                                                      _properties.Get<WashingProperty>()));
    // Later loops dereference the entries without a check, so undecoded modifiers have to go here.
    std::erase(*_modifiers, nullptr);
}

void PropertiesProvider::CreateNew() {
    if (_properties.Count() == 0) {
        const InitialPropertyData& initial = _propertyConfigParsedResult.InitialPropertyData;
        _properties.Add(std::make_shared<MoodProperty>(initial.MoodPropertyValue))
            .Add(std::make_shared<SatietyProperty>(initial.SatietyPropertyValue))
            .Add(std::make_shared<ToiletProperty>(initial.ToiletPropertyValue))
            .Add(std::make_shared<EnergyProperty>(initial.EnergyPropertyValue))
            .Add(std::make_shared<WashingProperty>(initial.WashingPropertyValue));
        _propertiesContainer->SetItem(_properties.GetSerializable());
        _properties.Add(std::make_shared<HygieneProperty>(_properties.Get<ToiletProperty>(),
                                                          _properties.Get<WashingProperty>()));
    }
    _modifiersContainer->SetItem(ModifierList{});
    // Taken after SetItem, which replaces the value this pointer has to refer to.
    _modifiers = &*_modifiersContainer->Item();
    ReSetupBasePropertiesModifiers();
}

float PropertiesProvider::DrainDuration(PropertyType type) const {
    const PropertyDrainDurationData& durations = _propertyConfigParsedResult.PropertyDrainDurationData;
    switch (type) {
        case PropertyType::Mood:
            return durations.MoodFullDrainDuration;
        case PropertyType::Satiety:
            return durations.SatietyFullDrainDuration;
        case PropertyType::Toilet:
            return durations.ToiletFullDrainDuration;
        case PropertyType::Washing:
            return durations.WashingFullDrainDuration;
        case PropertyType::Energy:
            return durations.EnergyFullDrainDuration;
        case PropertyType::Hygiene:
            break;
    }
    return 0;
}

// Gives each of the five stored needs at most one base drain: the old one is found by tag and
// removed, then a new one is made from the current duration. Modifiers with other tags stay in the
// list.
void PropertiesProvider::ReSetupBasePropertiesModifiers() {
    struct Base {
        PropertyType type;
        const char* tag;
    };
    for (const Base& base : {Base{PropertyType::Mood, ModifiersTags::MoodBase},
                             Base{PropertyType::Satiety, ModifiersTags::SatietyBase},
                             Base{PropertyType::Toilet, ModifiersTags::Toilet},
                             Base{PropertyType::Washing, ModifiersTags::WashingBase},
                             Base{PropertyType::Energy, ModifiersTags::EnergyBase}}) {
        for (auto it = _modifiers->begin(); it != _modifiers->end(); ++it) {
            if (HasTag(**it, base.tag)) {
                // erase invalidates the iterator, so the loop has to stop here; one removal is
                // enough as this method adds a single modifier per tag.
                _modifiers->erase(it);
                break;
            }
        }
        const float minutes = DrainDuration(base.type);
        const float rate = BaseRate(minutes);
        // The old drain is already gone at this point, so a bad duration leaves the need with no
        // base drain and not with a stale one.
        if (rate == 0) {
            engine::Log::Warning(
                "PropertiesProvider: the full-drain duration {0} of {1} is not a positive "
                "number; the need gets no base drain",
                minutes, ToString(base.type));
            continue;
        }
        _modifiers->push_back(MakeContinuous(base.type, rate, {base.tag}));
    }
    SetPropertiesToModifiers();
}

void PropertiesProvider::SetPropertiesToModifiers() {
    for (const std::shared_ptr<IPropertyModifier>& modifier : *_modifiers) {
        modifier->SetProperty(_properties.Get(modifier->PropertyType()));
    }
}

void PropertiesProvider::CalculateSleepingEnergy() {
    // A sleeping modifier brings its own energy over the same time, and the auto-sleep gain would
    // come on top of it.
    for (const std::shared_ptr<IPropertyModifier>& modifier : *_modifiers) {
        if (HasTag(*modifier, ModifiersTags::Sleeping)) {
            engine::Log::Error("Abort sleep calculation, since user manually ended session with sleep state");
            return;
        }
    }
    const std::vector<PropertyModificationData> impacts = PropertyDataParser::ReadSleepBySecondImpact(
        *Get<Core::Services::RemoteConfig::IRemoteConfigService>());
    std::vector<std::shared_ptr<IPropertyModifier>> temporary;
    std::string lines;
    for (const PropertyModificationData& entry : impacts) {
        if (!lines.empty()) {
            lines += "\n";
        }
        lines += engine::Format("{0} by {1}", ToString(entry.PropertyType), entry.Impact / 100.0f);
        // Impact is in percent per second and the base rate is negative. With Impact 0.01 and a
        // 600-minute drain the sum is 0.0001 - 1/36000, about 0.0000722 per second, or 0.26 over
        // an hour.
        const float rate = entry.Impact / 100.0f + BaseRate(DrainDuration(entry.PropertyType));
        // Hygiene entries produce null and are skipped, though they are already in the log text.
        // The others stay outside _modifiers, so they are neither saved nor applied per frame.
        if (std::shared_ptr<IPropertyModifier> modifier = MakeContinuous(entry.PropertyType, rate, {})) {
            modifier->SetProperty(_properties.Get(modifier->PropertyType()));
            temporary.push_back(std::move(modifier));
        }
    }
    const engine::DateTime start =
        _focusLostDate ? *_focusLostDate
                       : Get<Core::Services::AppSession::IAppSessionService>()->GetLastSessionQuitTime();
    const engine::TimeSpan span = engine::DateTime::UtcNow() - start;
    engine::Log::Info(engine::Format("Update {0} for {1}", lines, SpanText(span)));
    for (const std::shared_ptr<IPropertyModifier>& modifier : temporary) {
        // The reference cast throws std::bad_cast on a mismatch, so each class returned by
        // MakeContinuous has to implement IModifierByTime.
        dynamic_cast<IModifierByTime&>(*modifier).ModifyByTimeInterval(span);
    }
}

void PropertiesProvider::HandleAppStateChanged(const Core::Signals::AppStateChangeSignal& signal) {
    if (!signal.HasFocus) {
        _focusLostDate = engine::DateTime::UtcNow();
        return;
    }
    CalculateSleepingEnergy();
}

void PropertiesProvider::Dispose() {
    // The subscription exists only after a saved start with auto-sleep on. Resetting it makes a
    // second call do nothing.
    if (_appStateSubscription.IsValid()) {
        Get<engine::SignalBus>()->TryUnsubscribe(_appStateSubscription);
        _appStateSubscription = {};
    }
}

}  // namespace game::Properties
