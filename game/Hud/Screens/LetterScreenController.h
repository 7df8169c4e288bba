#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Hud/Screens/KeyboardEmojiData.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// The letter's logic: up to eight keys make the code (each index in decimal, in input order); a code of
// the prize table not rewarded yet is good (the mailbox hears it, the cells light up, the letter closes
// and reports true); any other shakes the cells, shows the notice for 2 s and clears the input. The close
// button cancels a running notice, closes the letter and reports false. The letter ends once: a second
// close, or a close after a good code, does nothing.
class LetterScreenController final
    : public engine::Uses<UI::Root::Screens::LetterScreen, Locations::Street::IMailboxService,
                          Locations::Street::EmojiCodePrizeData, KeyboardEmojiData,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
                          engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(LetterScreenController)

public:
    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;
    static constexpr std::size_t CODE_LENGTH = 8;

    // The code text of key indices: each in decimal without leading zeros, no separator.
    static std::string CodeText(const std::vector<int>& keys);

    void Initialize() override;
    void LateDispose() override;

    void KeyboardClick(int index);
    void Close();

    const std::vector<int>& EnteredKeys() const noexcept { return _indexCodeKeys; }

private:
    engine::Task<void> CheckCode();
    engine::Task<void> GoodCodeFlow(std::string code);
    engine::Task<void> WrongCodeFlow();
    engine::Task<void> CloseFlow();
    // Closes the letter (top of the game stack) and then reports how it ended.
    void Finish(bool goodCode);

    engine::Ref<UI::Root::Screens::LetterScreen> _screen;
    engine::EventHandle _closeHandle;
    engine::EventHandle _keyHandle;
    bool _subscribed = false;
    bool _leaving = false;
    std::vector<int> _indexCodeKeys;
    std::unique_ptr<engine::CancellationTokenSource> _cts;
};

}  // namespace game::Screens
