#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/Hud/UI/Root/Offers/IAwaitableScreen.h"
#include "packages/navigation/Base/ContextDecorator.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game::UI::Root::Modals {

// A door's question before a switch, queued with the destination's name: "go to the <name>"; accept
// answers true, reject and every close button of the base false. The first answer counts and closes this
// modal; later taps (during its disappear animation) change nothing and close nothing else.
class LocationChangeModal final : public engine::Uses<engine::Optional<std::string>>,
                                  public Components::DefaultModal,
                                  public Offers::IAwaitableScreen {
    ENGINE_COMPONENT(LocationChangeModal)

public:
    static constexpr const char* HEADER_TEXT = "go to the";

    // The decorator that gives a new modal its destination's name, shown as given.
    static Navigation::Base::ContextDecorator Bind(std::string location);

    engine::Task<bool> GetAwaiter() override { return _cts.GetTask(); }
    std::string Location() const;

    void HandleAcceptButtonClick();
    void HandleRejectButtonClick();
    void HandleCloseButtonClick() override;

    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(LocationChangeModal);

private:
    void Answer(bool accepted);

    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<engine::ui::Button> _rejectButton;
    engine::Ref<engine::ui::Text> _header;
    engine::TaskCompletionSource<bool> _cts;
    bool _answered = false;
    bool _buttonsAttached = false;
};

}  // namespace game::UI::Root::Modals
