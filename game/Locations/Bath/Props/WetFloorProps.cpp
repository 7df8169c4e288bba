/*
 * Turns a cat's step on a wet floor into a fall and a loss of washing or mood. The base class
 * supplies the fall and the setup, and the linked dirt prop decides whether the floor is wet and,
 * when cleared, which kind of dirt it was. That kind selects the property that drops.
 */
#include "game/Locations/Bath/Props/WetFloorProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/PropertiesSet.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Bath/Props/UrineProps.h"
#include "game/Locations/Bath/Props/WetFloorSignProps.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::ObjectType;

void WetFloorProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_urineProps));
    v(ENGINE_FIELD(_wetFloorSignProps));
}

void WetFloorProps::Init() {
    BananaProps::Init();
    // A wet floor keeps its layer during cool-downs.
    if (_disposable) {
        // Has to follow the base Init, which may have filled this handle. The reset keeps a
        // repeated Init from disposing it twice.
        _disposable->Dispose();
        _disposable.reset();
    }
    GetGameObject().SetLayer(engine::LayerMask::NameToLayer(IGNORE_RAYCAST_NAME));
}

engine::Task<> WetFloorProps::Interact() {
    UrineProps* dirt = _urineProps.Get();
    // Only a linked but inactive dirt prop stops the fall; with no link at all the cat still falls
    // and a warning is logged.
    if (dirt && !dirt->CanActivate()) {
        co_return;  // swept: the floor is dry until the dirt comes back
    }
    float d = 0;
    if (const auto& remote = Get<engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>>()) {
        d = remote->Get(Core::Services::RemoteConfig::RemoteKeys::FallWaterSignMoodDiff);
    }
    // Not awaited, so the dirt and the penalty do not wait for the fall to end.
    FallInteract().Forget();
    if (!dirt) {
        engine::Log::Warning("WetFloorProps {0}: no dirt prop", Name());
        co_return;
    }
    const ObjectType type = dirt->ClearUrineProps();
    const auto& provider = Get<engine::Optional<Properties::IPropertiesProvider>>();
    if (type == ObjectType::Urine) {
        if (provider) {
            provider->Properties().Get<Properties::WashingProperty>()->UpdateLevelValue(
                -WASHING_PROPERTY_DIFF);
        }
    } else if (type == ObjectType::WetFloorSign) {
        if (provider) {
            // Zero means no amount was served: 0.25 takes 0.25 of mood, while 0 or no config
            // service takes 0.1.
            provider->Properties().Get<Properties::MoodProperty>()->UpdateLevelValue(
                d == 0 ? -MOOD_PROPERTY_DIFF : -d);
        }
        if (WetFloorSignProps* sign = _wetFloorSignProps.Get()) {
            sign->HideSign();
        }
    }
    engine::Log::Info("WetFloorProps {0}: the cat slipped on {1}", Name(), engine::EnumToString(type));
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::WetFloorProps);
