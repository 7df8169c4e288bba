#pragma once

#include <memory>
#include "engine/json/Fields.h"

#include "engine/core/Event.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/UI/Root/PopUps/BackgroundPopUpScreen.h"
#include "game/UI/Root/PopUps/CurrencyExchangeScreenData.h"
#include "packages/navigation/Base/ContextDecorator.h"

namespace game::UI::Root::PopUps {

// The currency exchange pop-up of the game screens. Stand-in until the game screens exist: it takes
// its data from its container and closes; the accept logic belongs to its controller. Its template
// must not be poolable: the exchanger opens a new pop-up only once the last one is destroyed.
class CurrencyExchangeScreen final : public engine::Uses<engine::Optional<CurrencyExchangeScreenData>>,
                                     public BackgroundPopUpScreen {
    ENGINE_COMPONENT(CurrencyExchangeScreen)

public:
    // A decorator binding `data` into the pop-up's container.
    static Navigation::Base::ContextDecorator Bind(CurrencyExchangeScreenData data);

    // The data bound for this pop-up, or null.
    const CurrencyExchangeScreenData* Data() const noexcept {
        return Get<CurrencyExchangeScreenData>().get();
    }

    ENGINE_FIELDS(CurrencyExchangeScreen);

    engine::Event<> OnClose;
    // Tells the close listeners and closes the pop-up through its navigator.
    void Close();

private:
};

}  // namespace game::UI::Root::PopUps
