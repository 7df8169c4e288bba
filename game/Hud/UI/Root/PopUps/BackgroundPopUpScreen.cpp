/*
 * Plays the appear animation of a stacked pop-up each time it is enabled and kills the sequence
 * when the pop-up is destroyed.
 */
#include "game/Hud/UI/Root/PopUps/BackgroundPopUpScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Components/BackgroundAnimation/AppearSequence.h"

namespace game::UI::Root::PopUps {

namespace Components = game::UI::Components;

void BackgroundPopUpScreen::OnEnable() {
    StackScreen::OnEnable();
    // Raised before the animation starts, so listeners can fill in the texts before the content
    // pops in.
    OnScreenLoaded.Raise();
    AppearAnimation().Forget();
}

void BackgroundPopUpScreen::OnDestroy() {
    _appearSequence.Kill();
}

void BackgroundPopUpScreen::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_backgroundImage));
    visitor(ENGINE_FIELD(_screenContent));
}

engine::Task<void> BackgroundPopUpScreen::AppearAnimation() {
    Components::StartAppearSequence(_appearSequence, *this, _backgroundImage, _screenContent, _defaultScales,
                                    {BACKGROUND_FILL_SECONDS, CONTENT_POP_SECONDS, std::nullopt});
    // The await goes through a local copy held by the coroutine, not through the member that
    // OnDestroy kills.
    engine::Sequence sequence = _appearSequence;
    co_await sequence.WithCancellation(DestroyToken());
}

}  // namespace game::UI::Root::PopUps

ENGINE_REGISTER_COMPONENT(game::UI::Root::PopUps::BackgroundPopUpScreen);
