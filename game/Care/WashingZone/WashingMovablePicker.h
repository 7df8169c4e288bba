#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Care/WashingZone/IWashingMovableItem.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace engine {
class Camera;
}

namespace game::WashingZone {

// Turns the pointer into picking, dragging and releasing the washing tool under it. Picks and releases
// only while enabled; a held tool follows the finger with a lag, from a start clamped to the borders
// (x and y ranges measured from the picker's own position).
class WashingMovablePicker final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(WashingMovablePicker)

public:
    static constexpr float DRAG_TRASHOLD = 0.75f;
    static constexpr float RAY_LENGTH = 100.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    ENGINE_FIELDS(WashingMovablePicker);

    engine::Event<>& OnPicked() { return _onPicked; }
    engine::Event<>& OnReleased() { return _onReleased; }
    void Enable() { _enabled = true; }
    void Disable() { _enabled = false; }
    bool IsPickEnabled() const { return _enabled; }
    void SetZPosition(float z) { _zPosition = z; }
    IWashingMovableItem* CurrentItem() const { return _currentItem; }
    void SetCamera(engine::Camera* camera);

    // The steps of a frame, by screen point (pixels, origin bottom left).
    void TryPick(const engine::Vector2& screen);
    void Release();
    void Drag(const engine::Vector2& screen, float deltaTime);

private:
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _xBorder{-1, 1};
    engine::Vector2 _yBorder{0, 2};
    float _dragSpeed = 10.0f;
    IWashingMovableItem* _currentItem = nullptr;
    engine::Ref<engine::Component> _currentComponent;
    bool _enabled = false;
    float _zPosition = 0;
    engine::Vector3 _previousTouchPosition;
    engine::Event<> _onPicked;
    engine::Event<> _onReleased;
};

}  // namespace game::WashingZone
