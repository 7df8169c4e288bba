/*
 * Runs a queued modal from its injected arguments to a single yes-or-no answer. A decorator binds
 * price, timer key and ride kind into the container, Awake reads them and attaches the buttons,
 * and OnAppear plays the entrance before letting the base screen finish appearing. The reward and
 * buy buttons only raise events, while the close button answers false. An answer completes the
 * awaited task first and asks the navigator to close this screen afterwards; destruction without
 * an answer also completes the task, so the opener is not left waiting.
 */
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"

#include <utility>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Components/PText/PText.h"
#include "game/Hud/UI/ScreenArgument.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::UI::Root::Modals {

namespace {

using PriceId = engine::Optional<RepairPriceArgument>;
using TimerKeyId = engine::Optional<RepairTimerKeyArgument>;
using TypeId = engine::Optional<BreakableTypeArgument>;

// TimerKey returns a reference, so its fallback needs storage that outlives the call; a temporary
// string would dangle.
const std::string& NoKey() {
    static const std::string none;
    return none;
}

}  // namespace

Navigation::Base::ContextDecorator BrokenModal::GetContextDecorator(
    int repairPrice, std::string repairTimerKey, BreakableObjectsService::BreakableObjectType type) {
    // The values are captured by copy or move because the decorator runs later, after the caller's
    // arguments are gone.
    return [repairPrice, key = std::move(repairTimerKey), type](engine::DiContainer& container) {
        UI::BindArgument<RepairPriceArgument>(container, repairPrice);
        // Binds a copy and keeps the captured key, so running the decorator again would bind the
        // same text.
        UI::BindArgument<RepairTimerKeyArgument>(container, std::string(key));
        UI::BindArgument<BreakableTypeArgument>(container, type);
    };
}

// Never poolable: it is always opened with a decorator, which a pooled screen refuses.
void BrokenModal::OwnFields(engine::FieldVisitor& v) {
    if (IsPoolable()) {
        engine::Log::Error("BrokenModal: the modal cannot be poolable; it is made non-poolable");
        SetPoolable(false);
    }
    v(ENGINE_FIELD(_rewardButton));
    v(ENGINE_FIELD(_buyButton));
    v(ENGINE_FIELD(_buyText));
    v(ENGINE_FIELD(_timerText));
    v(ENGINE_FIELD(_titleRT));
    v(ENGINE_FIELD(_itemImage));
    v(ENGINE_FIELD(_itemImageContainer));
    v(ENGINE_FIELD(_backgroundImage));
    v(ENGINE_FIELD(_closeButton));
}

// An unbound price reads as 0, so the button would then say "Fix (0)".
int BrokenModal::RepairPrice() const {
    const auto& price = Get<PriceId>();
    return price ? *price : 0;
}

const std::string& BrokenModal::TimerKey() const {
    const auto& key = Get<TimerKeyId>();
    return key ? *key : NoKey();
}

// The fallback looks the same as a bound Basketball; only the warning logged in Awake tells the
// two apart.
BreakableObjectsService::BreakableObjectType BrokenModal::BreakableType() const {
    const auto& type = Get<TypeId>();
    return type ? *type : BreakableObjectsService::BreakableObjectType::Basketball;
}

void BrokenModal::Awake() {
    QueueScreen::Awake();
    // A missing argument is only logged: the modal still opens and the getters supply their
    // fallbacks.
    if (!Get<PriceId>() || !Get<TimerKeyId>() || !Get<TypeId>()) {
        engine::Log::Warning("BrokenModal: shown without its repair price, timer key or ride");
    }
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &BrokenModal::HandleCloseButtonClick);
    }
    if (engine::ui::Button* button = _rewardButton.Get()) {
        button->OnClick().Add(this, &BrokenModal::HandleRewardButtonClick);
    }
    if (engine::ui::Button* button = _buyButton.Get()) {
        button->OnClick().Add(this, &BrokenModal::HandleBuyButtonClick);
    }
    // Set even when some buttons are missing, because OnDestroy checks each one again. It stays
    // false if Awake never ran, and then there is nothing to detach.
    _buttonsAttached = true;
    if (Components::PText* text = _buyText.Get()) {
        // The price replaces {0}, so 250 gives "Fix (250)".
        text->SetText(engine::Format(FIX_FORMAT, RepairPrice()));
    }
}

void BrokenModal::OnDestroy() {
    if (_buttonsAttached) {
        _buttonsAttached = false;
        if (engine::ui::Button* button = _closeButton.Get()) {
            button->OnClick().Remove(this, &BrokenModal::HandleCloseButtonClick);
        }
        if (engine::ui::Button* button = _rewardButton.Get()) {
            button->OnClick().Remove(this, &BrokenModal::HandleRewardButtonClick);
        }
        if (engine::ui::Button* button = _buyButton.Get()) {
            button->OnClick().Remove(this, &BrokenModal::HandleBuyButtonClick);
        }
    }
    _appearSequence.Kill();
    // An opener still waiting when the modal goes hears "not repaired".
    if (!_answered) {
        // Marked before the result is set, so a CloseWithResult call made by the resumed opener
        // returns at once and does not ask a dying modal to close.
        _answered = true;
        _awaiter.TrySetResult(false);
    }
}

void BrokenModal::OnAppear(const OnComplete& onComplete) {
    // The title, the picture, the reward, buy and close buttons, in that order.
    std::vector<engine::Transform*> elements;
    // Missing parts are skipped, so they leave no pause in the sequence. The order of this list is
    // the order in which the parts pop in.
    for (engine::Transform* transform :
         {_titleRT.Get(), _itemImageContainer.Get(), _rewardButton ? &_rewardButton->GetTransform() : nullptr,
          _buyButton ? &_buyButton->GetTransform() : nullptr,
          _closeButton ? &_closeButton->GetTransform() : nullptr}) {
        if (transform) {
            // All parts are hidden up front; otherwise the later ones would stand at full size
            // while the earlier ones are still growing.
            transform->SetLocalScale(engine::Vector3::zero);
            elements.push_back(transform);
        }
    }
    // An earlier run must stop first, or two sequences would write the same scales and fill.
    _appearSequence.Kill();
    _appearSequence = engine::Tweens::Sequence();
    _appearSequence.SetLink(*this);
    if (engine::ui::Image* background = _backgroundImage.Get()) {
        background->SetFillAmount(0.0f);
        // The tween callbacks hold a Ref and not the raw pointer, because the image may be
        // destroyed while they still run. The getter then reports 1, the end value, and the setter
        // does nothing.
        engine::Ref<engine::ui::Image> image(background);
        _appearSequence.Append(engine::Tweens::To([image] { return image ? image->FillAmount() : 1.0f; },
                                                  [image](const float& fill) {
                                                      if (engine::ui::Image* target = image.Get()) {
                                                          target->SetFillAmount(fill);
                                                      }
                                                  },
                                                  1.0f, BACKGROUND_FILL_SECONDS));
    }
    for (engine::Transform* transform : elements) {
        // Appended steps play one after another: with the background and all five parts the
        // entrance takes 0.3 + 5 * 0.2 = 1.3 seconds. OutBack overshoots full size a little before
        // settling on it.
        _appearSequence.Append(engine::Tweens::Scale(*transform, engine::Vector3::one, ELEMENT_SCALE_SECONDS)
                                   .SetEase(engine::Ease::OutBack));
    }
    engine::Ref<BrokenModal> self(this);
    _appearSequence.OnComplete([self, onComplete] {
        if (BrokenModal* modal = self.Get()) {
            // The base step is held back until the entrance ends. The qualified name matters: a
            // plain OnAppear call would reach this override again and restart the animation.
            modal->QueueScreen::OnAppear(onComplete);
        }
    });
}

void BrokenModal::SetItemSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = _itemImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void BrokenModal::SetTimerText(const std::string& text) {
    if (engine::ui::Text* timer = _timerText.Get()) {
        timer->SetText(text);
    }
}

void BrokenModal::HandleCloseButtonClick() {
    CloseWithResult(false);
}

void BrokenModal::HandleRewardButtonClick() {
    // Raises the event only: the modal stays open and unanswered until someone calls
    // CloseWithResult.
    RewardButtonClick.Raise();
}

void BrokenModal::HandleBuyButtonClick() {
    BuyButtonClick.Raise();
}

// Safe to call repeatedly in one sense only: the first value wins. After CloseWithResult(true), a
// tap on the close button neither changes the answer nor sends a second close request.
void BrokenModal::CloseWithResult(bool result) {
    if (_answered) {
        return;
    }
    // Set before the task completes, so code resumed by the result cannot answer again, and
    // OnDestroy later leaves the result alone.
    _answered = true;
    engine::Log::Info("BrokenModal: {0}", result ? "repaired" : "not repaired");
    _awaiter.TrySetResult(result);
    RequestClose();
}

// Dequeuing would take whichever modal is at the front: a close request takes this one, now when it is
// the front, else when it would become it (before it shows).
void BrokenModal::RequestClose() {
    if (Navigation::Queue::QueueNavigator* navigator = Navigator()) {
        // The request is not awaited, since it may stay pending until this modal reaches the front
        // of the queue.
        navigator->CreateCloseRequest(this).Forget();
        return;
    }
    // Answered while its container was still being built, before the queue held it.
    CloseWhenQueued().Forget();
}

engine::Task<void> BrokenModal::CloseWhenQueued() {
    // One frame gives the queue time to take the modal in. NoThrow turns a cancelled wait into a
    // status, so destruction in the meantime ends the coroutine quietly, before it touches the
    // modal again.
    const engine::WaitStatus waited = co_await engine::NextFrame(DestroyToken()).NoThrow();
    if (waited != engine::WaitStatus::Completed) {
        co_return;
    }
    // Tried once more only; a modal that still has no navigator is not in a queue, and no further
    // frames are waited for.
    if (Navigation::Queue::QueueNavigator* navigator = Navigator()) {
        navigator->CreateCloseRequest(this).Forget();
    } else {
        engine::Log::Warning("BrokenModal: answered outside a queue; nothing to close");
    }
}

}  // namespace game::UI::Root::Modals

ENGINE_REGISTER_COMPONENT(game::UI::Root::Modals::BrokenModal);
