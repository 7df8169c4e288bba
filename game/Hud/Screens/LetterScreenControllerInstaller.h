#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/LetterScreen/LetterScreen.h"

namespace game::Screens {

// On the letter screen's template: binds KeyboardEmojiData (content/configs) and the letter's controller,
// made at once in a sub-container holding the screen.
class LetterScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(LetterScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(LetterScreenControllerInstaller);

private:
    engine::Ref<UI::Root::Screens::LetterScreen> _letterScreen;
};

}  // namespace game::Screens
