/*
 * Connects a tap on the window to the cat interaction that moves its leaves, its wind and the cat.
 * Starting subscribes to the tap and then waits for the cat; each accepted tap packs the cat and
 * the window's parts into one argument and hands it over. The window state is only read here, so
 * it is the interaction that has to publish the change.
 */
#include "game/Locations/Bath/Props/Window.h"

#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/WindowInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/WindowInteraction.h"

namespace game::Locations::Bath::Props {

void Window::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_leftPart));
    v(ENGINE_FIELD(_rightPart));
    v(ENGINE_FIELD(_windParticles));
}

void Window::Start() {
    Begin().Forget();
}

engine::Task<> Window::Begin() {
    if (auto* clickable = _clickable.Get()) {
        // Subscribed before the wait, so a tap can arrive early; OnClick drops it because _cat is
        // still empty.
        _click = clickable->OnClick().Add([this] { OnClick(); });
    }
    // The destroy token ties the wait to this component's life.
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    _cat = engine::Ref<Cat::Cat>(cat);
}

void Window::OnClick() {
    const auto& window = Get<engine::Optional<GameLocations::IWindowStateService>>();
    const auto& interactions = Get<engine::Optional<CatInteractionService::ICatInteractionService>>();
    // Either service may be absent, and the tap then does nothing.
    if (!_cat || !window || !interactions ||
        window->CurrentWindowState().Value() == GameLocations::WindowState::OPENED) {
        return;
    }
    engine::Log::Info("Window {0}: flies open", Name());
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{
                std::make_shared<CatInteractionService::Arguments::WindowInteractionArguments>(
                    _cat, _leftPart, _rightPart, _windParticles)});
    // Not awaited: the click handler returns while the interaction runs on, and the shared
    // argument list lives as long as it is held.
    interactions->InteractAsync<CatInteractionService::Interactions::WindowInteraction>(std::move(arguments))
        .Forget();
}

void Window::OnDestroy() {
    if (auto* clickable = _clickable.Get(); clickable && _click.IsValid()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Window);
