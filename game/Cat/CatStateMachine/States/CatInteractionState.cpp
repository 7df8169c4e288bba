/*
 * Puts the cat into a forced idle and moves its transform onto the path at the place of its drag
 * body.
 */
#include "game/Cat/CatStateMachine/States/CatInteractionState.h"

#include "engine/physics/Rigidbody.h"
#include "game/Cat/Cat.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/GameLocations/IPathService.h"

namespace game::Cat {

CatInteractionState::CatInteractionState(std::shared_ptr<CatStateMachine> stateMachine,
                                         std::shared_ptr<ICatAnimationService> catAnimationService,
                                         std::shared_ptr<GameLocations::IPathService> pathService)
    : CatState(std::move(stateMachine), std::move(catAnimationService)),
      _pathService(std::move(pathService)) {}

void CatInteractionState::OnEnter() {
    CatState::OnEnter();
    catAnimationService->SetCatAnimation(CatAnimation::FORCE_IDLE, false).Forget();
    Cat& cat = GetCat();
    engine::Rigidbody& drag = cat.DragRigidbody();
    // Made kinematic before the position is read, so forces no longer move the body while the cat
    // is placed.
    drag.SetIsKinematic(true);
    const engine::Vector3 p = drag.Position();
    // Keeps the body's x, sets height 0 and takes the depth from the path: a body at (2, 3, 1)
    // with path depth 0.5 puts the cat at (2, 0, 0.5).
    cat.GetTransform().SetPosition({p.x, 0.0f, _pathService->GetPositionOnPath(p).z});
}

}  // namespace game::Cat
