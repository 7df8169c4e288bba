/*
 * Keeps a screen area clear of the banner by recomputing its inset in every late update while the
 * banner is active. Construct() takes the service and subscribes to its active flag; switching on
 * only sets `_bannerEnabled` and leaves the inset to LateUpdate(), whereas switching off clears it
 * at once. Without a service nothing is subscribed and LateUpdate() returns early.
 */
#include "game/Core/Services/Ads/BannerOffsetProvider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Utils/DeviceMetrics/PhysicalScreenScaleProvider.h"
#include "game/Utils/UI/RectTransformExtensions.h"

namespace game::Core::Services::Ads {

void BannerOffsetProvider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_position));
}

void BannerOffsetProvider::Construct() {
    _adsService = Get<engine::Optional<IAdsService>>();
    if (!_adsService) {
        return;
    }
    _rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    _screenPhysicalScaleFactor =
        Utils::DeviceMetrics::PhysicalScreenScaleProvider::GetPhysicalScreenScaleFactor();
    // Read up front, so a banner that is already active counts even if the subscription reports
    // only later changes.
    _bannerEnabled = _adsService->IsBannerActive().Value();
    _compositeDisposable = _adsService->IsBannerActive().AsObservable().Subscribe([this](bool active) {
        if (active) {
            _bannerEnabled = true;
        } else {
            _bannerEnabled = false;
            // LateUpdate() stops applying once the flag is off, so without this the last inset
            // would stay.
            Apply(0);
        }
    });
}

void BannerOffsetProvider::Start() {
    _parentCanvas = GetGameObject().GetComponentInParent<engine::ui::Canvas>(true);
}

void BannerOffsetProvider::LateUpdate() {
    if (!_bannerEnabled || !_adsService) {
        return;
    }
    const float canvasScale = _parentCanvas ? _parentCanvas->ScaleFactor() : 1.0f;
    // With height 50, density 3 and canvas scale 2 the inset is 75. A missing canvas or a scale of
    // zero or less counts as 1, which avoids dividing by zero.
    Apply(_adsService->GetBannerHeight() * _screenPhysicalScaleFactor /
          (canvasScale > 0 ? canvasScale : 1.0f));
}

// The subscription's callback captures `this`, so it must end before the component does.
void BannerOffsetProvider::OnDestroy() {
    if (_compositeDisposable) {
        _compositeDisposable->Dispose();
        _compositeDisposable.reset();
    }
}

void BannerOffsetProvider::Apply(float offset) {
    _lastOffset = offset;
    if (!_rect) {
        return;
    }
    if (_position == BannerPosition::Bottom) {
        Utils::UI::RectTransformExtensions::SetBottomOffset(*_rect, offset);
    } else {
        Utils::UI::RectTransformExtensions::SetTopOffset(*_rect, offset);
    }
}

}  // namespace game::Core::Services::Ads

ENGINE_REGISTER_COMPONENT(game::Core::Services::Ads::BannerOffsetProvider);
