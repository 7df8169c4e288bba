/*
 * Sets up the letter screen's bindings: the key pictures go into the given container, the
 * controller into a sub-container that also holds the screen.
 */
#include "game/Hud/Screens/LetterScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/KeyboardEmojiData.h"
#include "game/Hud/Screens/LetterScreenController.h"

namespace game::Screens {

void LetterScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(KeyboardEmojiData::Load());
    // The lambda runs later than this method, so it holds a Ref and checks it instead of using a
    // raw this.
    engine::Ref<LetterScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<LetterScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (LetterScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_letterScreen);
            }
            sub.BindInterfacesAndSelfTo<LetterScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void LetterScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_letterScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::LetterScreenControllerInstaller);
