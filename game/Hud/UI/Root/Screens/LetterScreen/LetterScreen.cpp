/*
 * Plays the letter's visual states and passes input on as events. Key and close clicks leave
 * through the two events; the answers come back as calls that fill a cell, clear the row, or play
 * the success or wrong-code effect. The notice and the panel share _tween, so starting either fade
 * stops the one in progress, while the shakes are kept apart in _shakes. The awaited methods tell
 * the caller when an effect's time is over, and OnDestroy kills what both members hold.
 */
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterKeyboardKey.h"

namespace game::UI::Root::Screens {

namespace {

engine::Tween FadeGroup(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha, float duration) {
    return engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                              [group](const float& value) {
                                  if (engine::ui::CanvasGroup* target = group.Get()) {
                                      target->SetAlpha(value);
                                  }
                              },
                              alpha, duration);
}

}  // namespace

void LetterScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_closeButton));
    v(ENGINE_FIELD(_wrongFeedbackText));
    v(ENGINE_FIELD(_activePanel));
    v(ENGINE_FIELD(_inputBackgroundCells));
    v(ENGINE_FIELD(_inputEmojiCells));
    v(ENGINE_FIELD(_defaultCellBackground));
    v(ENGINE_FIELD(_filledCellBackground));
    v(ENGINE_FIELD(_successCellBackground));
    v(ENGINE_FIELD(_wrongCellBackground));
}

std::shared_ptr<Components::HeaderComponent::HeaderSetup> LetterScreen::HeaderSetup() {
    if (!_headerSetup) {
        _headerSetup =
            std::make_shared<Components::HeaderComponent::HeaderSetup>(false, true, true, false, nullptr);
    }
    return _headerSetup;
}

void LetterScreen::Start() {
    StackScreen::Start();
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &LetterScreen::HandleCloseClick);
        _closeSubscribed = true;
    }
    // A wrong count is only reported. The loops go by the lists' real sizes and the cell methods
    // check their index, so the screen still runs with, say, seven cells.
    if (_inputBackgroundCells.size() != CELL_COUNT || _inputEmojiCells.size() != CELL_COUNT) {
        engine::Log::Warning("LetterScreen: {0} backgrounds and {1} emoji cells instead of {2}",
                             _inputBackgroundCells.size(), _inputEmojiCells.size(), CELL_COUNT);
    }
}

void LetterScreen::OnDestroy() {
    DisposeCloseSubscription();
    _tween.Kill();
    for (engine::Sequence& shake : _shakes) {
        shake.Kill();
    }
    _shakes.clear();
}

void LetterScreen::HandleCloseClick() {
    CloseButtonClicked.Raise();
}

void LetterScreen::DisposeCloseSubscription() {
    // GoodWriteCode may have removed the handler already; the call from OnDestroy then does
    // nothing.
    if (!_closeSubscribed) {
        return;
    }
    _closeSubscribed = false;
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &LetterScreen::HandleCloseClick);
    }
}

std::vector<LetterKeyboardKey*> LetterScreen::KeyboardKeys() const {
    return GetComponentsInChildren<LetterKeyboardKey>(true);
}

void LetterScreen::KeyboardClick(int index) {
    KeyboardButtonClicked.Raise(index);
}

void LetterScreen::SetEmojiSpriteCell(int cell, std::shared_ptr<engine::Sprite> sprite) {
    // The index must fit both lists: with eight backgrounds and seven emoji cells, cell 7 is
    // refused. Negatives are caught before the cast to size_t, which would turn -1 into a huge
    // index.
    if (cell < 0 || cell >= static_cast<int>(_inputEmojiCells.size()) ||
        cell >= static_cast<int>(_inputBackgroundCells.size())) {
        engine::Log::Warning("LetterScreen: no input cell {0}", cell);
        return;
    }
    if (engine::ui::Image* background = _inputBackgroundCells[static_cast<std::size_t>(cell)].Get()) {
        background->SetColor(_filledCellBackground);
    }
    if (engine::ui::Image* emoji = _inputEmojiCells[static_cast<std::size_t>(cell)].Get()) {
        emoji->SetSprite(std::move(sprite));
        // ClearInputEmojiCells switches the object off, so a new sprite alone wouldn't show.
        emoji->GetGameObject().SetActive(true);
    }
}

void LetterScreen::ClearInputEmojiCells() {
    for (const engine::Ref<engine::ui::Image>& emoji : _inputEmojiCells) {
        if (engine::ui::Image* image = emoji.Get()) {
            image->GetGameObject().SetActive(false);
        }
    }
    SetBackgrounds(_defaultCellBackground);
    FadeNotice(0.0f);
}

void LetterScreen::SetBackgrounds(const engine::Color& colour) {
    for (const engine::Ref<engine::ui::Image>& background : _inputBackgroundCells) {
        if (engine::ui::Image* image = background.Get()) {
            image->SetColor(colour);
        }
    }
}

void LetterScreen::FadeNotice(float alpha) {
    _tween.Kill();
    _tween = FadeGroup(_wrongFeedbackText, alpha, NOTICE_FADE_SECONDS).SetLink(*this);
}

engine::Task<void> LetterScreen::GoodWriteCode() {
    // Start is the only place that adds the close handler, so after a correct code the close
    // button stays silent for good, not just during the wait.
    DisposeCloseSubscription();
    SetBackgrounds(_successCellBackground);
    co_await engine::Delay(SUCCESS_SECONDS, DestroyToken()).NoThrow();
}

engine::Task<bool> LetterScreen::WrongWriteCode(engine::CancellationToken token) {
    // Shakes still running from an earlier wrong code would compete with the new ones for the same
    // rotation.
    for (engine::Sequence& shake : _shakes) {
        shake.Kill();
    }
    _shakes.clear();
    for (const engine::Ref<engine::ui::Image>& background : _inputBackgroundCells) {
        engine::ui::Image* image = background.Get();
        if (!image) {
            continue;
        }
        image->SetColor(_wrongCellBackground);
        engine::Transform& cell = image->GetTransform();
        // Read before the tilt below, since the shake ends by turning the cell back to these
        // angles.
        const engine::Vector3 rest = cell.LocalEulerAngles();
        // Each loop goes to -4 and back to +4 degrees, so starting at +4 lets Restart repeat
        // without a jump. Six loops of 2 x 0.15 s take 1.8 s and the return to rest 0.15 s more:
        // 1.95 s, just inside the 2 s wait below.
        cell.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, SHAKE_ANGLE));
        engine::Sequence shake = engine::Tweens::Sequence();
        shake.SetLink(*this);
        shake.Append(
            engine::Tweens::LocalRotate(cell, engine::Vector3(0.0f, 0.0f, -SHAKE_ANGLE), SHAKE_STEP_SECONDS));
        shake.Append(
            engine::Tweens::LocalRotate(cell, engine::Vector3(0.0f, 0.0f, SHAKE_ANGLE), SHAKE_STEP_SECONDS));
        shake.SetLoops(SHAKE_LOOPS, engine::LoopType::Restart);
        engine::Ref<engine::Transform> shaken(&cell);
        engine::Ref<LetterScreen> self(this);
        shake.OnComplete([shaken, rest, self] {
            // This last turn isn't kept in _shakes, so it is linked to the screen instead and
            // starts only if cell and screen still exist.
            if (engine::Transform* target = shaken.Get(); target && self) {
                engine::Tweens::LocalRotate(*target, rest, SHAKE_STEP_SECONDS).SetLink(*self);
            }
        });
        _shakes.push_back(shake);
    }
    FadeNotice(1.0f);
    const engine::WaitStatus waited = co_await engine::Delay(WRONG_SECONDS, token).NoThrow();
    // The delay watches just the caller's token, so the screen's own destroy token is tested
    // apart. True needs both: the full wait and no destruction.
    co_return waited == engine::WaitStatus::Completed && !DestroyToken().IsCancellationRequested();
}

engine::Task<void> LetterScreen::SetActivePanel(float alpha) {
    _tween.Kill();
    _tween = FadeGroup(_activePanel, alpha, PANEL_FADE_SECONDS).SetLink(*this);
    // The coroutine waits on its own handle, because FadeNotice or another SetActivePanel may put
    // a different tween into _tween meanwhile.
    engine::Tween fade = _tween;
    co_await fade.WithCancellation(DestroyToken()).NoThrow();
}

engine::Color LetterScreen::CellBackground(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(_inputBackgroundCells.size())) {
        return {};
    }
    const engine::ui::Image* image = _inputBackgroundCells[static_cast<std::size_t>(cell)].Get();
    return image ? image->GetColor() : engine::Color();
}

bool LetterScreen::IsEmojiShown(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(_inputEmojiCells.size())) {
        return false;
    }
    const engine::ui::Image* image = _inputEmojiCells[static_cast<std::size_t>(cell)].Get();
    // The object's active state decides, since clearing hides the emoji without removing its
    // sprite.
    return image && image->GetGameObject().ActiveSelf();
}

float LetterScreen::NoticeAlpha() const {
    const engine::ui::CanvasGroup* group = _wrongFeedbackText.Get();
    // A missing group reads as 0, the same as a fully faded one.
    return group ? group->Alpha() : 0.0f;
}

float LetterScreen::PanelAlpha() const {
    const engine::ui::CanvasGroup* group = _activePanel.Get();
    return group ? group->Alpha() : 0.0f;
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::LetterScreen);
