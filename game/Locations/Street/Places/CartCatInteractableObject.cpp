/*
 * Runs the cat's ride in the street's shopping cart. Interact() starts a task that points the
 * camera at the cart, announces the visit and hands the cat interaction a set of callbacks into
 * the cart; the task then waits until that interaction is over. The entry action given with the
 * announcement connects the screen's arrows to the cart, and the exit action disconnects them. The
 * callbacks hold Refs and check them on each call, because the cart or this place can be destroyed
 * while others still keep the callbacks. _inVisit makes Exit() act once per visit, and
 * _canCancelInteraction tells it whether the ride still has to be cancelled.
 */
#include "game/Locations/Street/Places/CartCatInteractableObject.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Components/Cart/CartControls.h"
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/CartInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/CartInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using Locations::Street::Props::Cart;
using UI::Components::HoldableButton;
using Navigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

const engine::Vector3 CartCatInteractableObject::CAMERA_INTERACTION_OFFSET{0.0f, 2.0f, -8.0f};

void CartCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_catInsidePositionTransform), engine::Required);
    v(ENGINE_FIELD(_cartFloorPoint), engine::Required);
    v(ENGINE_FIELD(_cart), engine::Required);
    // Not marked as required, unlike the three above: with an empty list there are simply no
    // clickables to switch.
    v(ENGINE_FIELD(_availableClickableObjects));
    ZoneFields(v);
}

void CartCatInteractableObject::Start() {
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
}

void CartCatInteractableObject::Interact() {
    InteractAsync().Forget();
}

engine::Task<> CartCatInteractableObject::InteractAsync() {
    Cart* cart = _cart.Get();
    if (!cart) {
        co_return;
    }
    // The raw cart pointer is good only until the co_await below; whatever runs later goes through
    // these Refs.
    engine::Ref<CartCatInteractableObject> self(this);
    engine::Ref<Cart> cartRef(cart);
    Get<CameraRelated::Services::IZoomCameraService>()->SetTargetTransform(cart->GetTransform(),
                                                                           CAMERA_INTERACTION_OFFSET);
    // Both flags are set before the visit is announced, so a listener that calls Exit() at once
    // finds a visit to end.
    _canCancelInteraction = true;
    _inVisit = true;
    // Without a listener no arguments are built and the entry and exit actions never run, but the
    // ride itself still goes on.
    if (!OnInteractionTriggered().Empty()) {
        auto args = NewStateArgs(ENTRY_POINT);
        args->OnEntryAction = [self] {
            if (self) {
                self->EntryAction();
            }
        };
        args->OnExitAction = [self] {
            if (self) {
                self->ExitAction();
            }
        };
        RaiseTriggered(std::move(args));
    }
    // Comes before the argument is built, since CartFall() is evaluated there and then, while the
    // lambdas around it run later.
    cart->SetIsFalling(false);
    auto argument = std::make_shared<CatInteractionService::Arguments::CartInteractionArguments>(
        _catInsidePositionTransform, _cartFloorPoint,
        [cartRef] {
            if (Cart* c = cartRef.Get()) {
                c->ThrowObjectsIfNeeded();
            }
        },
        [cartRef] {
            if (Cart* c = cartRef.Get()) {
                c->SetIsCatInside(true);
            }
        },
        [self] {
            if (self) {
                self->FinishInteraction();
            }
        },
        [cartRef] {
            const Cart* c = cartRef.Get();
            return c && c->ShouldChangeProperty();
        },
        cart->CartFall(),
        [cartRef] {
            if (Cart* c = cartRef.Get()) {
                c->CartFallAnimation();
            }
        });
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{argument});
    engine::Log::Info("CartCatInteractableObject: the cat gets into the cart");
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::CartInteraction>(arguments);
    // The cart may have gone during the ride, so it is looked up again. Nothing after the wait
    // uses this place, so the task can finish even if the place has been destroyed.
    if (Cart* c = cartRef.Get()) {
        c->SetIsCatInside(false);
    }
}

// Takes old handlers off first, so a repeated entry leaves no arrow connected from before. A
// missing navigator, another kind of screen or absent controls only skip the arrows; the cart's
// flag at the end is cleared all the same.
void CartCatInteractableObject::EntryAction() {
    SetClickablesFollowInput(false);
    RemoveButtonHandlers();
    const auto& navigator = Get<engine::Optional<Navigator>>();
    auto* screen =
        navigator ? dynamic_cast<UI::Root::Screens::InteractionScreen*>(navigator->Current()) : nullptr;
    engine::GameObject* controlsObject = screen ? screen->CartControls() : nullptr;
    auto* controls =
        controlsObject ? controlsObject->GetComponent<UI::Components::Cart::CartControls>() : nullptr;
    if (controls) {
        engine::Ref<Cart> cartRef = _cart;
        auto stop = [cartRef] {
            if (Cart* c = cartRef.Get()) {
                c->StopFartParticles();
            }
        };
        if (HoldableButton* right = controls->RightButton()) {
            // The sign is the direction: 1 for the right arrow, -1 for the left. Both share the
            // same release handler, which stops the particles.
            right->onClick = [cartRef] {
                if (Cart* c = cartRef.Get()) {
                    c->AddMoveForce(1);
                }
            };
            right->onRelease = stop;
            // Kept so that the handlers come off this very button, even if the navigator shows
            // another screen by then.
            _rightButton = right;
        }
        if (HoldableButton* left = controls->LeftButton()) {
            left->onClick = [cartRef] {
                if (Cart* c = cartRef.Get()) {
                    c->AddMoveForce(-1);
                }
            };
            left->onRelease = stop;
            _leftButton = left;
        }
    }
    if (Cart* cart = _cart.Get()) {
        // The predicate handed over in InteractAsync() reads this flag during the ride, so it must
        // not carry over from an earlier one.
        cart->SetShouldChangeProperty(false);
    }
}

void CartCatInteractableObject::ExitAction() {
    SetClickablesFollowInput(true);
    RemoveButtonHandlers();
}

// Loops over the addresses of the fields, so the fields themselves are emptied. A destroyed button
// just has its Ref cleared, and a second call finds nothing to do; entry, exit and destruction can
// all call this.
void CartCatInteractableObject::RemoveButtonHandlers() {
    for (engine::Ref<HoldableButton>* button : {&_rightButton, &_leftButton}) {
        if (HoldableButton* held = button->Get()) {
            held->onClick = nullptr;
            held->onRelease = nullptr;
        }
        *button = nullptr;
    }
}

void CartCatInteractableObject::SetClickablesFollowInput(bool follow) {
    for (const auto& clickable : _availableClickableObjects) {
        if (auto* object = clickable.Get()) {
            object->SetInputRelation(follow);
        }
    }
}

// The flag drops before the event is raised: if a listener answers with Exit(), it must not cancel
// an interaction that has already ended.
void CartCatInteractableObject::FinishInteraction() {
    _canCancelInteraction = false;
    RaiseFinished();
}

void CartCatInteractableObject::Exit() {
    if (!_inVisit) {
        return;
    }
    // Cleared before the calls below, so an Exit() that they bring about returns at once.
    _inVisit = false;
    if (_canCancelInteraction) {
        Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    }
    Get<CameraRelated::Services::IZoomCameraService>()
        ->Return(CAMERA_RETURN_DURATION, engine::Ease::Linear, true)
        .Forget();
}

void CartCatInteractableObject::OnDestroy() {
    CatInteractableObject::OnDestroy();
    // The buttons belong to the screen and can outlive this place, so their handlers are not left
    // to the exit action alone.
    RemoveButtonHandlers();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::CartCatInteractableObject);
