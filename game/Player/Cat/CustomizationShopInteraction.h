#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::Cat {

class Cat;

// While the customisation shop is open the game camera shows a close orthographic portrait of the cat,
// with input blocked; closing the shop puts everything back. A scene without the customisation service
// leaves it idle.
class CustomizationShopInteraction final
    : public engine::Uses<engine::Optional<Customization::ICustomizationService>,
                          CameraRelated::Services::IZoomCameraService, InputRelated::IInputStateService,
                          ISpawnCatService, ICatAnimationService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(CustomizationShopInteraction)

public:
    static constexpr float CAMERA_ORTHOGRAPHIC_SIZE = 1.36f;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CustomizationShopInteraction);

private:
    engine::Task<> Begin(engine::CancellationToken token);
    void OnShopActive(bool active);
    engine::Task<> ZoomToCat(engine::CancellationToken token);
    void RollbackToStartPosition();
    void CancelPortrait();

    engine::Ref<engine::Transform> _startTransformPosition;
    engine::Ref<engine::Transform> _needTransformPosition;
    engine::LayerMask _customLayerMask;
    float _zoomDuration = 0.3f;
    engine::LayerMask _startLayerMask;
    engine::Vector3 _startPosition;
    engine::Vector3 _catStartPosition;
    engine::Ref<Cat> _cat;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::IDisposable> _subscription;
    // The pending steps of the portrait view; closing the shop cancels them.
    std::optional<engine::CancellationTokenSource> _portrait;
    bool _open = false;
    // The camera reached the portrait view (moved, parented, orthographic) during this opening.
    bool _portraitShown = false;
    engine::Ref<engine::Transform> _cameraParent;
};

}  // namespace game::Cat
