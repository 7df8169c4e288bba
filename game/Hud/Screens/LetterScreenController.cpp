/*
 * Collects key presses into a code, compares the code with the prize table and closes the letter
 * with a result. The eighth key starts CheckCode, which hands over to one of two coroutines; the
 * close button starts a third. They share _leaving, which is set before a closing coroutine first
 * waits and stops further input, and _cts, which lets a close cut the wrong-code notice short.
 * Both closing paths end in Finish, and the screen is reached through a Ref that is read again
 * after waits, since it may die meanwhile.
 */
#include "game/Hud/Screens/LetterScreenController.h"

#include <algorithm>
#include <utility>

#include "engine/async/WithCancellation.h"
#include "engine/core/Log.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterKeyboardKey.h"

namespace game::Screens {

using UI::Root::Screens::LetterScreen;

// Eight keys can give more than eight characters: {10, 11, 0, 1, 2, 3, 4, 5} becomes "1011012345".
// Prize codes have to be written the same way to match.
std::string LetterScreenController::CodeText(const std::vector<int>& keys) {
    std::string code;
    for (int key : keys) {
        code += std::to_string(key);
    }
    return code;
}

void LetterScreenController::Initialize() {
    _screen = engine::Ref<LetterScreen>(Get<LetterScreen>().get());
    LetterScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    for (UI::Root::Screens::LetterKeyboardKey* key : screen->KeyboardKeys()) {
        key->SetIcon(Get<KeyboardEmojiData>()->GetIndexSprite(key->KeyIndex()));
    }
    screen->SetActivePanel(1.0f).Forget();
    _closeHandle = screen->CloseButtonClicked.Add(this, &LetterScreenController::Close);
    _keyHandle = screen->KeyboardButtonClicked.Add(this, &LetterScreenController::KeyboardClick);
    // Tells LateDispose that both handles are real; the early return above leaves it false.
    _subscribed = true;
}

void LetterScreenController::LateDispose() {
    // Out of the member first: the cancelled flow resumes inside Cancel and clears the member.
    if (std::unique_ptr<engine::CancellationTokenSource> cts = std::move(_cts)) {
        cts->Cancel();
        cts->Dispose();
    }
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (LetterScreen* screen = _screen.Get()) {
        screen->CloseButtonClicked.Remove(_closeHandle);
        screen->KeyboardButtonClicked.Remove(_keyHandle);
    }
}

void LetterScreenController::KeyboardClick(int index) {
    LetterScreen* screen = _screen.Get();
    // The eight keys stay in the vector while the wrong-code notice runs, so the length test also
    // ignores a ninth key pressed during it.
    if (!screen || _leaving || _indexCodeKeys.size() >= CODE_LENGTH) {
        return;
    }
    _indexCodeKeys.push_back(index);
    // The key is already pushed, so the cell is the new size less one: the third key goes to cell
    // 2.
    screen->SetEmojiSpriteCell(static_cast<int>(_indexCodeKeys.size()) - 1,
                               Get<KeyboardEmojiData>()->GetIndexSprite(index));
    if (_indexCodeKeys.size() == CODE_LENGTH) {
        CheckCode().Forget();
    }
}

engine::Task<void> LetterScreenController::CheckCode() {
    const std::string code = CodeText(_indexCodeKeys);
    const std::vector<std::string> prizes = Get<Locations::Street::EmojiCodePrizeData>()->GetPrizeCodes();
    const std::vector<std::string>& rewarded = Get<Locations::Street::IMailboxService>()->GotPrizeCodes();
    const bool carriesPrize = std::find(prizes.begin(), prizes.end(), code) != prizes.end();
    // Looked up before the mailbox hears of this code, so a code entered for the first time is not
    // taken for a rewarded one.
    const bool wasRewarded = std::find(rewarded.begin(), rewarded.end(), code) != rewarded.end();
    engine::Log::Info("LetterScreen: code {0} {1}", code,
                      !carriesPrize ? "carries no prize"
                      : wasRewarded ? "was rewarded before"
                                    : "is good");
    if (carriesPrize && !wasRewarded) {
        co_await GoodCodeFlow(code);
    } else {
        co_await WrongCodeFlow();
    }
}

engine::Task<void> LetterScreenController::GoodCodeFlow(std::string code) {
    engine::CancellationToken token = Get<engine::Lifetime>()->Token();
    // Set before the first wait, so neither the close button nor another key can act while the
    // cells light up.
    _leaving = true;
    // Told before the animation: the mailbox has the code even if the waits below are cancelled.
    Get<Locations::Street::IMailboxService>()->GoodCodeWritten(code);
    LetterScreen* screen = _screen.Get();
    if (!screen) {
        co_return;
    }
    engine::Task<void> success = screen->GoodWriteCode();
    const engine::WaitStatus lit = co_await engine::WithCancellation(success, token).NoThrow();
    screen = _screen.Get();
    if (lit != engine::WaitStatus::Completed || !screen) {
        co_return;
    }
    engine::Task<void> fade = screen->SetActivePanel(0.0f);
    const engine::WaitStatus faded = co_await engine::WithCancellation(fade, token).NoThrow();
    if (faded != engine::WaitStatus::Completed) {
        co_return;
    }
    Finish(true);
}

engine::Task<void> LetterScreenController::WrongCodeFlow() {
    engine::CancellationToken lifetime = Get<engine::Lifetime>()->Token();
    LetterScreen* screen = _screen.Get();
    if (!screen) {
        co_return;
    }
    // The member holds one notice source at a time; an earlier one is taken out and cancelled
    // before the new one goes in.
    if (std::unique_ptr<engine::CancellationTokenSource> previous = std::move(_cts)) {
        previous->Cancel();
        previous->Dispose();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    engine::Task<bool> notice = screen->WrongWriteCode(_cts->Token());
    // Two tokens are at work: _cts ends the notice itself, which still answers with a bool, while
    // the lifetime ends this wait and leaves no value.
    const std::optional<bool> shown = co_await engine::WithCancellation(notice, lifetime).NoThrow();
    if (!shown) {
        co_return;  // the controller is gone
    }
    // Null when a close took the source out of the member; that side then disposes it.
    if (_cts) {
        _cts->Dispose();
        _cts.reset();
    }
    screen = _screen.Get();
    // A close during the notice: the letter is leaving, its input stays.
    if (!*shown || !screen || _leaving) {
        co_return;
    }
    _indexCodeKeys.clear();
    screen->ClearInputEmojiCells();
}

void LetterScreenController::Close() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    CloseFlow().Forget();
}

engine::Task<void> LetterScreenController::CloseFlow() {
    engine::CancellationToken token = Get<engine::Lifetime>()->Token();
    // Out of the member first: the wrong-code flow resumes inside Cancel.
    if (std::unique_ptr<engine::CancellationTokenSource> cts = std::move(_cts)) {
        cts->Cancel();
        cts->Dispose();
    }
    LetterScreen* screen = _screen.Get();
    if (!screen) {
        co_return;
    }
    engine::Task<void> fade = screen->SetActivePanel(0.0f);
    const engine::WaitStatus faded = co_await engine::WithCancellation(fade, token).NoThrow();
    if (faded != engine::WaitStatus::Completed) {
        co_return;
    }
    Finish(false);
}

void LetterScreenController::Finish(bool goodCode) {
    const auto& navigator = Get<GameNavigator>();
    // Held here: the letter's container, and with it this controller, goes with the pop.
    const std::shared_ptr<Locations::Street::IMailboxService> mailbox =
        Get<Locations::Street::IMailboxService>();
    // Pop removes whatever is on top, so it is used only when that is the letter; otherwise the
    // close is requested for this screen by name.
    if (LetterScreen* screen = _screen.Get(); screen && navigator->Current() == screen) {
        navigator->Pop();
    } else if (screen) {
        navigator->CreateCloseRequest(screen).Forget();
    }
    engine::Log::Info("LetterScreen: closed ({0})", goodCode ? "good code" : "no code");
    // Works on locals only, because the controller may be destroyed by now.
    mailbox->FinishWriteLetter().Execute(goodCode);
}

}  // namespace game::Screens
