/*
 * Shows rewards one at a time and flies the picture of each to the counter or icon it belongs to.
 * Bind puts the reward list into the screen's container and Rewards reads it back. The calling
 * code drives the steps: it sets the picture, the amount and the target, calls ShowAnimation and
 * then FlyToTarget, whose callback tells it that the step is over. The amount and the currency
 * totals are shared state that the landing adds up, so they must be set before the picture lands.
 */
#include "game/UI/Root/Screens/RewardsScreen/RewardsScreen.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Screens {

namespace {

// A static empty list lets Rewards return a reference that stays valid even when nothing was
// bound.
const std::vector<RewardParams>& NoRewards() {
    static const std::vector<RewardParams> none;
    return none;
}

}  // namespace

Navigation::Base::ContextDecorator RewardsScreen::Bind(std::vector<RewardParams> rewards) {
    // The decorator holds the list through a shared pointer, so copying the decorator does not
    // copy the rewards, and each container it is applied to binds the same vector.
    auto list = std::make_shared<std::vector<RewardParams>>(std::move(rewards));
    return [list](engine::DiContainer& container) { container.BindInstance(list).WithId(REWARDS_LIST); };
}

const std::vector<RewardParams>& RewardsScreen::Rewards() const {
    const auto& list = Get<RewardsList>();
    return list ? *list : NoRewards();
}

void RewardsScreen::Start() {
    if (engine::ui::Button* button = _okButton.Get()) {
        button->OnClick().Add(this, &RewardsScreen::HandleOkButtonClick);
    }
    // A tap on the fullscreen button counts as a tap on OK, so both share one handler and one
    // guard.
    if (engine::ui::Button* button = _fullscreenButton.Get()) {
        button->OnClick().Add(this, &RewardsScreen::HandleOkButtonClick);
    }
    engine::Ref<RewardsScreen> self(this);
    // Clicks are dropped until APPEAR_DURATION has passed, because HandleOkButtonClick tests
    // _canInteract. The callback goes through a reference, so it does nothing if the screen is
    // gone by then.
    _appear = engine::Tweens::DelayedCall(
                  APPEAR_DURATION,
                  [self] {
                      if (RewardsScreen* screen = self.Get()) {
                          screen->_canInteract = true;
                      }
                  },
                  false)
                  .SetLink(*this);
}

void RewardsScreen::OnDestroy() {
    if (engine::ui::Button* button = _okButton.Get()) {
        button->OnClick().Remove(this, &RewardsScreen::HandleOkButtonClick);
    }
    if (engine::ui::Button* button = _fullscreenButton.Get()) {
        button->OnClick().Remove(this, &RewardsScreen::HandleOkButtonClick);
    }
    _appear.Kill();
    // Unlike the other two, _showTween is not linked to the screen when it is made, so it has to
    // be stopped here.
    _showTween.Kill();
    _fly.Kill();
}

void RewardsScreen::HandleOkButtonClick() {
    if (_canInteract) {
        _okButtonClicked();
    }
}

void RewardsScreen::SetRewardImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = _rewardImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void RewardsScreen::ShowAnimation(bool popIn) {
    engine::ui::Image* image = _rewardImage.Get();
    if (!image) {
        return;
    }
    // The old tween must stop before the scale is reset, or it would go on writing its own values
    // over the new ones.
    _showTween.Kill();
    engine::Transform& transform = image->GetTransform();
    // A flight leaves the picture at its target with a scale of 0.001, so position and scale are
    // both restored before the next reward shows. Without popIn the picture stands at full size at
    // once.
    transform.SetLocalPosition(engine::Vector3(0, 0, 0));
    transform.SetLocalScale(engine::Vector3(popIn ? 0.0f : 1.0f, popIn ? 0.0f : 1.0f, 1));
    if (popIn) {
        _showTween =
            engine::Tweens::Scale(transform, engine::Vector3(1, 1, 1), 0.3f).SetEase(engine::Ease::OutBack);
    }
}

// Maps a reward to the object it flies to; trash, soap and food share the inventory icon. None
// gives null, which EnableTarget and FlyToTarget both accept.
engine::Transform* RewardsScreen::Target(RewardType type) const {
    switch (type) {
        case RewardType::HardCurrency:
            return _hardTransform.Get();
        case RewardType::SoftCurrency:
            return _softTransform.Get();
        case RewardType::CustomizationItem:
            return _customTransform.Get();
        case RewardType::Trash:
        case RewardType::Soap:
        case RewardType::Food:
            return _inventoryTransform.Get();
        case RewardType::None:
            break;
    }
    return nullptr;
}

void RewardsScreen::EnableTarget(RewardType type) {
    engine::Transform* target = Target(type);
    for (const engine::Ref<engine::Transform>* each :
         {&_softTransform, &_hardTransform, &_inventoryTransform, &_customTransform}) {
        if (engine::Transform* transform = each->Get()) {
            // For Food just the inventory object stays active. A null target equals none of the
            // transforms, so each of them is hidden.
            transform->GetGameObject().SetActive(transform == target);
        }
    }
}

void RewardsScreen::SetAmount(int amount) {
    _amount = amount;
    if (engine::ui::Text* text = _amountText.Get()) {
        text->SetText("+" + std::to_string(amount));
    }
}

void RewardsScreen::SetSoftAmount(int value) {
    _softAmount = value;
    if (engine::ui::Text* text = _softText.Get()) {
        text->SetText(std::to_string(value));
    }
}

void RewardsScreen::SetHardAmount(int value) {
    _hardAmount = value;
    if (engine::ui::Text* text = _hardText.Get()) {
        text->SetText(std::to_string(value));
    }
}

// Flies the picture to the target of this type, adds the amount to the matching total on landing
// and calls done at the end. A flight or pop-in still running is killed first, since both would
// move or scale the same picture.
void RewardsScreen::FlyToTarget(RewardType type, std::function<void()> done) {
    _showTween.Kill();
    _fly.Kill();
    engine::ui::Image* image = _rewardImage.Get();
    engine::Transform* target = Target(type);
    engine::Ref<RewardsScreen> self(this);
    // The amount is read at landing, not at take-off: with _softAmount 100 and _amount 25 the soft
    // counter then shows 125, but a SetAmount call during the flight would change the sum. Other
    // reward types change no total.
    auto landed = [self, type] {
        RewardsScreen* screen = self.Get();
        if (!screen) {
            return;
        }
        if (type == RewardType::HardCurrency) {
            screen->SetHardAmount(screen->_hardAmount + screen->_amount);
        } else if (type == RewardType::SoftCurrency) {
            screen->SetSoftAmount(screen->_softAmount + screen->_amount);
        }
    };
    // With no picture or no target there is nothing to animate, but the total must still grow and
    // the caller must still go on. Here done runs before FlyToTarget returns, so the caller must
    // be ready for that.
    if (!image || !target) {
        landed();
        if (done) {
            done();
        }
        return;
    }
    engine::Transform& picture = image->GetTransform();
    engine::Sequence fly = engine::Tweens::Sequence();
    // The target's position is read once, so the picture does not follow a target that moves
    // during the flight.
    fly.Append(engine::Tweens::Move(picture, target->Position(), FLY_ANIMATION_DURATION)
                   .SetEase(engine::Ease::InSine));
    // Join runs the shrinking alongside the move, so both end after FLY_ANIMATION_DURATION.
    fly.Join(engine::Tweens::Scale(picture, 0.001f, FLY_ANIMATION_DURATION).SetEase(engine::Ease::InSine));
    // The total changes as the picture arrives, before the target pulses to 1.2 and back. The two
    // pulse steps put done 0.4 seconds after the landing.
    fly.AppendCallback(landed);
    fly.Append(engine::Tweens::Scale(*target, 1.2f, 0.2f));
    fly.Append(engine::Tweens::Scale(*target, 1.0f, 0.2f));
    fly.SetLink(*this).OnComplete([done = std::move(done)] {
        if (done) {
            done();
        }
    });
    _fly = fly;
}

void RewardsScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_okButton));
    v(ENGINE_FIELD(_fullscreenButton));
    v(ENGINE_FIELD(_rewardImage));
    v(ENGINE_FIELD(_softTransform));
    v(ENGINE_FIELD(_hardTransform));
    v(ENGINE_FIELD(_inventoryTransform));
    v(ENGINE_FIELD(_customTransform));
    v(ENGINE_FIELD(_amountText));
    v(ENGINE_FIELD(_softText));
    v(ENGINE_FIELD(_hardText));
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::RewardsScreen);
