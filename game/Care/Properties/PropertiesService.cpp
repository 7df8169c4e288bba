/*
 * Runs the modifiers once per frame and answers queries about needs, modifiers and the time until
 * a level is full or empty. The lists belong to the provider and are fetched from it on each call,
 * so changes made here act on the live objects. Initialize must come first: it starts the
 * provider, drops the modifiers meant for one run and opens the gate that Tick checks.
 */
#include "game/Care/Properties/PropertiesService.h"

#include <algorithm>
#include <cmath>

#include "game/Care/Properties/IModifierByTime.h"
#include "game/Care/Properties/ModifiersTags.h"

namespace game::Properties {

void PropertiesService::Initialize() {
    Get<IPropertiesProvider>()->Initialize();
    // The provider has already caught up the time away with these modifiers, so removal has to
    // wait until now. The getter returns a list of its own, which lets the loop erase from the
    // live one.
    for (const std::shared_ptr<IPropertyModifier>& modifier :
         GetPropertyModifiers({ModifiersTags::DestroyOnRestart})) {
        RemovePropertyModifier(modifier);
    }
    _updateRunning = true;
}

void PropertiesService::Tick() {
    if (!_updateRunning) {
        return;
    }
    std::vector<std::shared_ptr<IPropertyModifier>>& modifiers =
        Get<IPropertiesProvider>()->PropertyModifiers();
    _dead.clear();
    // The size and the entry are read afresh each round, since a change to the list during the
    // pass would invalidate a range-for's iterators.
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        // A copy: Modify may change the list through a level listener.
        const std::shared_ptr<IPropertyModifier> modifier = modifiers[i];
        modifier->Modify();
        if (!modifier->IsAlive()) {
            _dead.push_back(modifier);
        }
    }
    // Removal waits for the end of the pass so that it does not shift entries still to be visited.
    // One that a listener already removed is simply not found.
    for (const std::shared_ptr<IPropertyModifier>& modifier : _dead) {
        RemovePropertyModifier(modifier);
    }
    _dead.clear();
}

void PropertiesService::ApplyPropertiesModifications(
    const std::vector<PropertyModificationData>& modifications, float impactMultiplier) {
    for (const PropertyModificationData& entry : modifications) {
        if (std::shared_ptr<IProperty> property = GetPropertyByType(entry.PropertyType)) {
            // Impact is in percent of the full level: -30 with a multiplier of 0.5 changes the
            // level by -0.15.
            property->UpdateLevelValue(entry.Impact / 100.0f * impactMultiplier);
        }
    }
}

std::shared_ptr<IProperty> PropertiesService::GetPropertyByType(PropertyType type) {
    return Get<IPropertiesProvider>()->Properties().Get(type);
}

std::shared_ptr<engine::Sprite> PropertiesService::GetPropertySprite(PropertyType type) {
    return Get<IPropertyIconProvider>()->PropertySprite(type);
}

engine::Color PropertiesService::GetPropertyColor(PropertyType type) {
    return Get<IPropertyIconProvider>()->PropertyColor(type);
}

void PropertiesService::AddPropertyModifier(std::shared_ptr<IPropertyModifier> modifier) {
    if (!modifier) {
        return;
    }
    modifier->SetProperty(Get<IPropertiesProvider>()->Properties().Get(modifier->PropertyType()));
    Get<IPropertiesProvider>()->PropertyModifiers().push_back(std::move(modifier));
}

bool PropertiesService::RemovePropertyModifier(const std::shared_ptr<IPropertyModifier>& modifier) {
    std::vector<std::shared_ptr<IPropertyModifier>>& modifiers =
        Get<IPropertiesProvider>()->PropertyModifiers();
    // Compares pointers, so another object with the same rate and tags does not match.
    const auto found = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (found == modifiers.end()) {
        return false;
    }
    modifiers.erase(found);
    return true;
}

std::vector<std::shared_ptr<IPropertyModifier>> PropertiesService::GetPropertyModifiers(
    const std::vector<std::string>& tags) {
    std::vector<std::shared_ptr<IPropertyModifier>> found;
    for (const std::shared_ptr<IPropertyModifier>& modifier :
         Get<IPropertiesProvider>()->PropertyModifiers()) {
        const std::vector<std::string>& carried = modifier->Tags();
        // all_of is true for an empty tag list, so asking with no tags returns the whole list.
        const bool all = std::all_of(tags.begin(), tags.end(), [&carried](const std::string& tag) {
            return std::find(carried.begin(), carried.end(), tag) != carried.end();
        });
        if (all) {
            found.push_back(modifier);
        }
    }
    return found;
}

bool PropertiesService::TryGetPropertyTime(std::type_index propertyClass, bool filling,
                                           engine::DateTime& date) {
    // Written before any check, so a caller reads the current time when the result is false.
    date = engine::DateTime::UtcNow();
    float rate = 0;
    for (const std::shared_ptr<IPropertyModifier>& modifier :
         Get<IPropertiesProvider>()->PropertyModifiers()) {
        if (modifier->PropertyType() != propertyClass) {
            continue;
        }
        if (const auto* byTime = dynamic_cast<const IModifierByTime*>(modifier.get())) {
            rate += byTime->DiffBySecond();
        }
    }
    const std::shared_ptr<IProperty> property = Get<IPropertiesProvider>()->Properties().Get(propertyClass);
    // The negated comparisons refuse a NaN rate as well as a zero one, which would divide by zero
    // below.
    if (!property || (filling ? !(rate > 0) : !(rate < 0))) {
        return false;
    }
    const float level = property->Level().Value();
    // The distance to go over the net rate. Filling from 0.5 to 1 at 0.0002 - 1/36000 per second
    // takes about 2903 seconds; fabs makes the draining case positive.
    const float seconds = std::fabs((filling ? property->Max() - level : level) / rate);
    date = date.AddSeconds(seconds);
    return true;
}

}  // namespace game::Properties
