#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game::WashingZone {

enum class SoapBubbleState { Shown = 0, Hidden = 1 };

// One bubble of a region: grows when its region is lathered and bursts when rinsed or re-lathered.
class SoapBubble final : public engine::Component {
    ENGINE_COMPONENT(SoapBubble)

public:
    enum class CurrentForm { Default = 0, Shape = 1 };

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SoapBubble);

    // Raised at the end of a burst with its new-soap flag.
    engine::Event<bool>& OnBlow() { return _onBlow; }
    void Show();
    engine::Task<> Blow(bool newSoap);
    // Swaps the shaped bubble's mesh (a registered mesh name) and switches to the shaped form for good.
    void SetMesh(const std::string& mesh);
    void SetMaterial(const engine::Color& color);
    void Setup(float showDuration, float size);

    SoapBubbleState State() const { return _state; }
    const engine::Vector3& Size() const { return _size; }
    CurrentForm Form() const { return _currentForm; }
    engine::Transform* View() const { return _view.Get(); }

private:
    engine::Task<> ShowAnimation();

    float _showDuration = 0.3f;
    engine::Ref<engine::Transform> _view;
    engine::Ref<engine::MeshRenderer> _shapedRenderer;
    engine::Ref<engine::MeshFilter> _shapedMeshFilter;
    engine::Vector3 _size{0.15f, 0.15f, 0.15f};
    float _blowScaleMultiplier = 1.35f;
    float _blowDuration = 0.05f;
    CurrentForm _currentForm = CurrentForm::Default;
    bool _playShowAnimation = true;
    engine::Tween _showTween;
    SoapBubbleState _state = SoapBubbleState::Hidden;
    engine::Event<bool> _onBlow;
};

}  // namespace game::WashingZone
