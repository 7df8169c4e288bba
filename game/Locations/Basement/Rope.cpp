#include "game/Locations/Basement/Rope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Basement {

void Rope::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_cord));
}

engine::Transform* Rope::Cord() const {
    return _cord.Get() ? _cord.Get() : &GetTransform();
}

void Rope::Awake() {
    engine::Transform* cord = Cord();
    _restPosition = cord->LocalPosition();
    if (_cord.Get()) {
        _cord->GetGameObject().SetActive(false);
    }
    if (auto* clickable = _clickable.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &Rope::HandleClick);
    }
}

void Rope::OnDestroy() {
    _pull.Kill();
    _drop.Kill();
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

void Rope::SetVisible(bool visible, bool animated) {
    _visible = visible;
    _pull.Kill();
    _drop.Kill();
    engine::Transform* cord = Cord();
    const engine::Vector3 raised = _restPosition + engine::Vector3::up * DROP_HEIGHT;
    if (visible) {
        if (_cord.Get()) {
            _cord->GetGameObject().SetActive(true);
        }
        if (animated) {
            cord->SetLocalPosition(raised);
            _drop = engine::Tweens::LocalMoveY(*cord, _restPosition.y, DROP_DURATION)
                        .SetEase(engine::Ease::OutBounce)
                        .SetLink(GetGameObject());
        } else {
            cord->SetLocalPosition(_restPosition);
        }
        return;
    }
    if (!_cord.Get()) {
        return;
    }
    if (animated && _cord->GetGameObject().ActiveSelf()) {
        engine::Ref<engine::Transform> cordRef = _cord;
        const engine::Vector3 rest = _restPosition;
        _drop = engine::Tweens::LocalMoveY(*cord, raised.y, DROP_DURATION)
                    .SetEase(engine::Ease::InQuad)
                    .SetLink(GetGameObject())
                    .OnComplete([cordRef, rest] {
                        if (cordRef) {
                            cordRef->GetGameObject().SetActive(false);
                            cordRef->SetLocalPosition(rest);
                        }
                    });
    } else {
        _cord->GetGameObject().SetActive(false);
        cord->SetLocalPosition(_restPosition);
    }
}

void Rope::HandleClick() {
    if (!_visible || _pull.IsActive() || _drop.IsActive()) {
        return;
    }
    engine::Transform* cord = Cord();
    const float rest = _restPosition.y;
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::LocalMoveY(*cord, rest - PULL_DEPTH, PULL_HALF_DURATION)
                        .SetEase(engine::Ease::OutQuad));
    sequence.AppendCallback([this] { _ropeClicked(); });
    sequence.Append(
        engine::Tweens::LocalMoveY(*cord, rest, PULL_HALF_DURATION).SetEase(engine::Ease::OutBack));
    sequence.SetLink(GetGameObject());
    _pull = sequence;
}

}  // namespace game::Locations::Basement

ENGINE_REGISTER_COMPONENT(game::Locations::Basement::Rope);
