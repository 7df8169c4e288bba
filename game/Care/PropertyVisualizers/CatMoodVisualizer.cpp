/*
 * Adds interaction zones to the shared idle logic. A Play zone takes the lock and shows the base
 * idle until it ends, then the idle is decided again. Any active zone, whatever its activity,
 * makes this visualiser ignore level changes.
 */
#include "game/Care/PropertyVisualizers/CatMoodVisualizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "game/Player/GameStateService/IInteractionZone.h"

namespace game::PropertyVisualizers {

void CatMoodVisualizer::Start() {
    IdleVisualizer::Start();
    if (!Visualizing()) {
        return;
    }
    if (const auto& collector = Get<engine::Optional<GameStateService::IInteractionZoneCollector>>()) {
        engine::Ref<CatMoodVisualizer> self(this);
        _zone = collector->IsActiveZone().AsObservable().Subscribe([self](const bool& active) {
            if (self) {
                self->HandleZone(active);
            }
        });
    }
}

void CatMoodVisualizer::OnDestroy() {
    if (_zone) {
        _zone->Dispose();
        _zone.reset();
    }
    IdleVisualizer::OnDestroy();
}

void CatMoodVisualizer::HandleZone(bool active) {
    if (active) {
        _isZoneActive = true;
        GameStateService::IInteractionZone* zone =
            Get<engine::Optional<GameStateService::IInteractionZoneCollector>>()->CurrentZone();
        _zoneActivity = zone ? zone->ActivityType() : Properties::ActivityType::None;
        if (_zoneActivity == Properties::ActivityType::Play) {
            Visualizing()->SetLockerHandlePropertyStatus(true);
            SetBaseIdleAnimationController();
        }
        return;
    }
    _isZoneActive = false;
    // The remembered activity tells whether this visualiser took the lock; the end of another kind
    // of zone must not release a lock held elsewhere.
    if (_zoneActivity == Properties::ActivityType::Play) {
        _zoneActivity = Properties::ActivityType::None;
        Visualizing()->SetLockerHandlePropertyStatus(false);
        if (!AtOrBelowThreshold(Properties::PropertyType::Mood)) {
            // With the mood above its threshold, the flag sends the next call through the
            // switch-back branch, which also notifies the other visualisers.
            SetIsNewIdleController(true);
        }
        SetNeedIdleAnimationController();
        return;
    }
    _zoneActivity = Properties::ActivityType::None;
}

void CatMoodVisualizer::HandlePropertyLevelChanged(float, float) {
    if (_isZoneActive || Visualizing()->LockerHandleProperty()) {
        return;
    }
    SetNeedIdleAnimationController();
}

}  // namespace game::PropertyVisualizers

ENGINE_REGISTER_COMPONENT(game::PropertyVisualizers::CatMoodVisualizer);
