#include "game/UI/Root/PopUps/CurrencyExchangeScreen.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::UI::Root::PopUps {

Navigation::Base::ContextDecorator CurrencyExchangeScreen::Bind(CurrencyExchangeScreenData data) {
    return [data](engine::DiContainer& container) { container.BindInstance(data); };
}

// Never poolable: a pooled pop-up would outlive its closing, and the exchanger opens a new one only
// once the last one is gone.
void CurrencyExchangeScreen::OwnFields(engine::FieldVisitor&) {
    if (IsPoolable()) {
        engine::Log::Error("CurrencyExchangeScreen: the pop-up cannot be poolable; it is made non-poolable");
        SetPoolable(false);
    }
}

void CurrencyExchangeScreen::Close() {
    OnClose.Raise();
    if (Navigation::Stack::StackNavigator* navigator = Navigator()) {
        navigator->CreateCloseRequest(this).Forget();
    }
}

}  // namespace game::UI::Root::PopUps

ENGINE_REGISTER_COMPONENT(game::UI::Root::PopUps::CurrencyExchangeScreen);
