#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IDisposable.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game::UI::Components {

// A press-and-hold button: onClick runs on the press and again in every frame while held (frames of
// zero frame time excepted), onRelease on the release; the button shrinks while held.
class HoldableButton final : public engine::Component,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler {
public:
    ENGINE_COMPONENT(HoldableButton)

    static constexpr float DETECT_CLICK_EVERY = 0.0f;
    static constexpr float SCALE_DURATION = 0.15f;

    std::function<void()> onClick;
    std::function<void()> onRelease;

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    bool IsPointerDown() const noexcept { return _isPointerDown; }

private:
    void OnFrame();
    void ScaleTo(const engine::Vector3& scale);

    float _elapsedTime = 0.0f;
    bool _isPointerDown = false;
    engine::Vector3 _startScale;
    engine::Tween _tween;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::UI::Components
