/*
 * Puts the cat into the forced idle pose, stops its drag body from being simulated and sets the
 * cat down on the path below that body.
 */
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"

#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {

CatInteractionState::CatInteractionState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatInteractionState::OnEnter() {
    CatState::OnEnter();
    catAnimationService->SetCatAnimation(CatAnimation::FORCE_IDLE, false).Forget();
    Cat& cat = GetCat();
    engine::Rigidbody& drag = cat.DragRigidbody();
    drag.SetIsKinematic(true);
    // Read before the transform moves, so the result does not depend on whether the body moves
    // with it. A body at (2, 1.5, 0) where the path has z 0.4 puts the cat at (2, 0, 0.4).
    const engine::Vector3 p = drag.Position();
    cat.GetTransform().SetPosition({p.x, 0.0f, Get<GameLocations::IPathService>()->GetPositionOnPath(p).z});
}

}  // namespace game::Cat
