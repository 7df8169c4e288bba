/*
 * Turns calls for a pointer press, drag and release into two relayed events and a CanInteract
 * answer, and keeps the state of the current press between those calls. _tapTime holds the length
 * of the press, which Tap() checks against a limit to tell a short press from a long one. The
 * container drives the object through its initialise, tick and late-dispose calls.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector2.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/StateChangeData.h"

namespace game::Cat {

class Cat;
class ICatTapProcessor;
class ISpawnCatService;

class CatInputProcessor final : public engine::Uses<ICatTapProcessor, ISpawnCatService>,
                                public ICatInputProcessor,
                                public engine::IInitializable,
                                public engine::ITickable,
                                public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CatInputProcessor)

public:
    // In seconds and inclusive: a press held for 0.28 can still be a tap, one held for 0.32
    // cannot.
    static constexpr float TAP_TRASHHOLD = 0.3f;
    // Reach of the petting zone along x. A finger at x 0.1 stays inside, one at 0.35 has left it
    // and pulls the cat instead.
    static constexpr float PETTING_OFFSET_X = 0.3f;
    static constexpr float PETTING_OFFSET_Y = 0.8f;
    // A drag step shorter than this counts as hanging still: 0.01 does, 0.09 does not.
    static constexpr float STATIC_DISTANCE = 0.02f;

    ~CatInputProcessor() override;

    void Initialize() override;
    void Tick() override;
    void LateDispose() override;

    engine::Event<const engine::Vector3&>& OnPointerUp() override { return _onPointerUp; }
    engine::Event<const engine::Vector3&, const engine::Vector3&>& OnPointerDrag() override {
        return _onPointerDrag;
    }
    void PointerDown(const engine::Vector3& position, engine::Rigidbody* rigidbody) override;
    void PointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition) override;
    void PointerUp(const engine::Vector3& position, engine::Rigidbody* rigidbody) override;
    bool CanInteract() const override;

private:
    engine::Task<> ObserveCat(engine::CancellationToken token);
    void HandleStateChanged(const StateChangeData& data);
    bool InZone(const engine::Vector3& pointerPosition) const;
    bool Tap() const { return _tapTime <= TAP_TRASHHOLD; }

    engine::Ref<Cat> _cat;
    engine::Vector3 _tapPosition;
    float _tapTime = 0.0f;
    bool _running = false;
    bool _catConnected = false;
    // The first drag step is compared with zero, so a cat held still at (0.5, 1.2) counts as still
    // only from the second step on.
    engine::Vector2 _currentPos;
    engine::Vector2 _prevPos;
    engine::EventHandle _stateChangedHandle;
    engine::Event<const engine::Vector3&> _onPointerUp;
    engine::Event<const engine::Vector3&, const engine::Vector3&> _onPointerDrag;
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat
