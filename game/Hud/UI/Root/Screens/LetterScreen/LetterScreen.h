#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace engine {
class Sprite;
}

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game::UI::Root::Screens {

class LetterKeyboardKey;

// The mailbox's letter: eight input cells over an emoji keyboard, whose keys call KeyboardClick with
// their index. The view raises its two events and plays what LetterScreenController asks: a filled cell,
// the success colours, the wrong code's shake and notice, the panel's fades. The cell backgrounds are
// colours (default, filled, success, wrong).
class LetterScreen final : public Navigation::Stack::StackScreen,
                           public Components::HeaderComponent::IHeaderSetupProvider {
    ENGINE_COMPONENT(LetterScreen)

public:
    static constexpr int CELL_COUNT = 8;
    static constexpr float PANEL_FADE_SECONDS = 0.3f;
    static constexpr float SUCCESS_SECONDS = 1.0f;
    static constexpr float WRONG_SECONDS = 2.0f;
    static constexpr float NOTICE_FADE_SECONDS = 0.5f;
    static constexpr float SHAKE_ANGLE = 4.0f;
    static constexpr float SHAKE_STEP_SECONDS = 0.15f;
    static constexpr int SHAKE_LOOPS = 6;

    void KeyboardClick(int index);
    // The keyboard's keys, in the template's order.
    std::vector<LetterKeyboardKey*> KeyboardKeys() const;

    // The cell's background becomes the filled one and its emoji shows `sprite`.
    void SetEmojiSpriteCell(int cell, std::shared_ptr<engine::Sprite> sprite);
    // Every emoji off, every background the default one, the notice faded out.
    void ClearInputEmojiCells();
    // The close button stops answering, the cells turn to success, then a second passes.
    engine::Task<void> GoodWriteCode();
    // The cells turn wrong and shake, the notice fades in; completes 2 s later (true) or when `token` is
    // cancelled first (false). The shakes and the fade run on by themselves.
    engine::Task<bool> WrongWriteCode(engine::CancellationToken token);
    // The panel fades to `alpha` in 0.3 s; completes with the fade.
    engine::Task<void> SetActivePanel(float alpha);

    engine::Event<> CloseButtonClicked;
    engine::Event<int> KeyboardButtonClicked;

    // No header bar, no close button, both counters.
    std::shared_ptr<Components::HeaderComponent::HeaderSetup> HeaderSetup() override;

    // For tests and scripts: the cells' state.
    engine::Color CellBackground(int cell) const;
    bool IsEmojiShown(int cell) const;
    float NoticeAlpha() const;
    float PanelAlpha() const;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LetterScreen);

private:
    void HandleCloseClick();
    void DisposeCloseSubscription();
    void SetBackgrounds(const engine::Color& colour);
    void FadeNotice(float alpha);

    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::CanvasGroup> _wrongFeedbackText;
    engine::Ref<engine::ui::CanvasGroup> _activePanel;
    std::vector<engine::Ref<engine::ui::Image>> _inputBackgroundCells;
    std::vector<engine::Ref<engine::ui::Image>> _inputEmojiCells;
    engine::Color _defaultCellBackground{1, 1, 1, 1};
    engine::Color _filledCellBackground{1, 1, 1, 1};
    engine::Color _successCellBackground{1, 1, 1, 1};
    engine::Color _wrongCellBackground{1, 1, 1, 1};

    bool _closeSubscribed = false;
    engine::Tween _tween;
    std::vector<engine::Sequence> _shakes;
    std::shared_ptr<Components::HeaderComponent::HeaderSetup> _headerSetup;
};

}  // namespace game::UI::Root::Screens
