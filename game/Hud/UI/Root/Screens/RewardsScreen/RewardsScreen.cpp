/*
 * Presents rewards one picture at a time and flies each picture to the counter or place it belongs
 * to. Start plays the appearance once, and taps count only after it has finished. From then on the
 * caller sets the picture and amounts, calls ShowAnimation to bring the picture in and let it
 * float, and FlyToTarget to send it off. _amount, _softAmount and _hardAmount carry the numbers
 * between these calls, so they have to be set before a flight lands. Each animation has its own
 * handle, killed before a replacement starts and again in OnDestroy.
 */
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/ScreenArgument.h"

namespace game::UI::Root::Screens {

namespace {

// A static list, so Rewards() can return a reference that stays valid when no list was bound.
const std::vector<RewardParams>& NoRewards() {
    static const std::vector<RewardParams> none;
    return none;
}

}  // namespace

Navigation::Base::ContextDecorator RewardsScreen::Bind(std::vector<RewardParams> rewards) {
    // The list is moved into shared ownership, so copies of the decorator and the container refer
    // to one list instead of copying the rewards.
    auto list = std::make_shared<std::vector<RewardParams>>(std::move(rewards));
    return [list](engine::DiContainer& container) { UI::BindArgument<RewardsListArgument>(container, list); };
}

const std::vector<RewardParams>& RewardsScreen::Rewards() const {
    const auto& list = Get<RewardsList>();
    return list ? *list : NoRewards();
}

void RewardsScreen::Awake() {
    StackScreen::Awake();
    // The project's navigators are made before the game scene, whose HUD would otherwise draw over the
    // screen and take the taps meant for it.
    auto* canvas = GetComponent<engine::ui::Canvas>();
    // A canvas or raycaster already on the object is reused, and one is added only where it is
    // missing.
    if (!canvas) {
        canvas = &GetGameObject().AddComponent<engine::ui::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SORTING_ORDER);
    if (!GetComponent<engine::ui::GraphicRaycaster>()) {
        GetGameObject().AddComponent<engine::ui::GraphicRaycaster>();
    }
}

// Plays background 0.4 s, green fill 0.2 s, container 0.2 s, picture 0.3 s and button 0.6 s one
// after another, 1.7 s in all. A missing part is replaced by an interval of the same length, so
// the later steps and the moment taps are accepted do not shift.
void RewardsScreen::Start() {
    if (engine::ui::Button* button = _okButton.Get()) {
        button->OnClick().Add(this, &RewardsScreen::HandleOkButtonClick);
    }
    if (engine::ui::Button* button = _fullscreenButton.Get()) {
        button->OnClick().Add(this, &RewardsScreen::HandleOkButtonClick);
    }
    engine::ui::Image* picture = _rewardImage.Get();
    engine::ui::Button* ok = _okButton.Get();
    engine::ui::Image* background = _background.Get();
    engine::ui::Image* green = _greenBackground.Get();
    engine::ui::CanvasGroup* container = _rewardContainerCanvasGroup.Get();
    // The parts are hidden before the sequence is built; otherwise those whose turn comes later
    // would be visible until their step began.
    if (picture) {
        picture->GetTransform().SetLocalScale(engine::Vector3(0, 0, 0));
    }
    if (ok) {
        ok->GetTransform().SetLocalScale(engine::Vector3(0, 0, 0));
    }
    if (green) {
        green->SetFillAmount(0);
    }
    if (container) {
        container->SetAlpha(0);
    }
    _appearSequence.Kill();
    engine::Sequence appear = engine::Tweens::Sequence();
    if (background) {
        // Only the alpha is cleared, so the background keeps its own tint while it fades in.
        engine::Color start = background->GetColor();
        start.a = 0;
        background->SetColor(start);
        engine::Ref<engine::ui::Image> image(background);
        appear.Append(engine::Tweens::ToAlpha(
            [image] { return image.Get() ? image.Get()->GetColor() : engine::Color(); },
            [image](const engine::Color& c) {
                if (engine::ui::Image* each = image.Get()) {
                    each->SetColor(c);
                }
            },
            1.0f, 0.4f));
    } else {
        appear.AppendInterval(0.4f);
    }
    if (green) {
        engine::Ref<engine::ui::Image> image(green);
        appear.Append(engine::Tweens::To([image] { return image.Get() ? image.Get()->FillAmount() : 1.0f; },
                                         [image](const float& fill) {
                                             if (engine::ui::Image* each = image.Get()) {
                                                 each->SetFillAmount(fill);
                                             }
                                         },
                                         1.0f, 0.2f));
    } else {
        appear.AppendInterval(0.2f);
    }
    if (container) {
        engine::Ref<engine::ui::CanvasGroup> group(container);
        appear.Append(engine::Tweens::To([group] { return group.Get() ? group.Get()->Alpha() : 1.0f; },
                                         [group](const float& alpha) {
                                             if (engine::ui::CanvasGroup* each = group.Get()) {
                                                 each->SetAlpha(alpha);
                                             }
                                         },
                                         1.0f, 0.2f));
    } else {
        appear.AppendInterval(0.2f);
    }
    if (picture) {
        appear.Append(
            engine::Tweens::Scale(picture->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    } else {
        appear.AppendInterval(0.3f);
    }
    if (ok) {
        appear.Append(engine::Tweens::Scale(ok->GetTransform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack));
    } else {
        appear.AppendInterval(0.6f);
    }
    engine::Ref<RewardsScreen> self(this);
    // Input and stars wait for the last step. The weak reference makes the callback do nothing if
    // the screen is already gone.
    appear.SetLink(*this).OnComplete([self] {
        if (RewardsScreen* screen = self.Get()) {
            screen->_canInteract = true;
            screen->StartStars();
        }
    });
    _appearSequence = appear;
}

void RewardsScreen::StartStars() {
    // Clearing the list alone would drop the handles and leave the endless tweens running, so they
    // are killed first.
    for (engine::Tween& tween : _starsTweens) {
        tween.Kill();
    }
    _starsTweens.clear();
    for (const engine::Ref<engine::Transform>& ref : _starsTransform) {
        engine::Transform* star = ref.Get();
        if (!star) {
            continue;
        }
        // Each star shrinks to a thousandth of its own scale in 1 s and grows back in the next, so
        // stars of different sizes keep their proportions. The random delay of up to 1 s keeps
        // them out of step, and the link ties each tween to its star rather than to the screen.
        _starsTweens.push_back(engine::Tweens::Scale(*star, star->LocalScale() * 0.001f, 1.0f)
                                   .SetEase(engine::Ease::InCubic)
                                   .SetDelay(engine::Random::Range(0.0f, 1.0f))
                                   .SetLoops(-1, engine::LoopType::Yoyo)
                                   .SetLink(*star));
    }
}

int RewardsScreen::TwinklingStars() const {
    int running = 0;
    for (const engine::Tween& tween : _starsTweens) {
        // Counts tweens that are still active, not list entries, since a star that is gone leaves
        // its handle in the list.
        running += tween.IsActive() ? 1 : 0;
    }
    return running;
}

void RewardsScreen::OnDestroy() {
    if (engine::ui::Button* button = _okButton.Get()) {
        button->OnClick().Remove(this, &RewardsScreen::HandleOkButtonClick);
    }
    if (engine::ui::Button* button = _fullscreenButton.Get()) {
        button->OnClick().Remove(this, &RewardsScreen::HandleOkButtonClick);
    }
    for (engine::Tween& tween : _starsTweens) {
        tween.Kill();
    }
    _starsTweens.clear();
    _appearSequence.Kill();
    _showTween.Kill();
    _floatSequence.Kill();
    _flySequence.Kill();
}

void RewardsScreen::HandleOkButtonClick() {
    // Both buttons lead here, so this one test blocks early taps on either until the appearance is
    // complete.
    if (_canInteract) {
        _okButtonClicked();
    }
}

void RewardsScreen::SetRewardImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = _rewardImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

// Puts the picture back to the centre, upright and at full size, because a flight leaves it at the
// target with a scale of 0.001. With popIn it then grows from zero in 0.3 s before floating;
// without it the floating starts at once.
void RewardsScreen::ShowAnimation(bool popIn) {
    engine::ui::Image* image = _rewardImage.Get();
    if (!image) {
        return;
    }
    _showTween.Kill();
    _floatSequence.Kill();
    engine::Transform& transform = image->GetTransform();
    // A RectTransform is placed relative to its anchors, so its anchored position is reset; a
    // plain Transform has only the local one.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform)) {
        rect->SetAnchoredPosition(engine::Vector2(0, 0));
    } else {
        transform.SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    transform.SetLocalRotation(engine::Quaternion::identity);
    transform.SetLocalScale(engine::Vector3(1, 1, 1));
    if (!popIn) {
        StartFloat();
        return;
    }
    transform.SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Ref<RewardsScreen> self(this);
    _showTween = engine::Tweens::Scale(transform, engine::Vector3(1, 1, 1), 0.3f)
                     .SetEase(engine::Ease::OutBack)
                     .OnComplete([self] {
                         if (RewardsScreen* screen = self.Get()) {
                             screen->StartFloat();
                         }
                     });
}

// Sways the picture to 7 degrees and y = 28 in 1.3 s and back again, 2.6 s for a full cycle. It
// repeats without end, so whatever moves the picture next has to kill _floatSequence first.
void RewardsScreen::StartFloat() {
    _floatSequence.Kill();
    engine::ui::Image* image = _rewardImage.Get();
    if (!image) {
        return;
    }
    engine::Transform& transform = image->GetTransform();
    engine::Sequence floating = engine::Tweens::Sequence();
    floating.Append(engine::Tweens::LocalRotate(transform, engine::Vector3(0, 0, 7), 1.3f)
                        .SetEase(engine::Ease::InOutSine));
    floating.Join(engine::Tweens::LocalMoveY(transform, 28, 1.3f).SetEase(engine::Ease::InOutSine));
    floating.SetLoops(-1, engine::LoopType::Yoyo).SetLink(*this);
    _floatSequence = floating;
}

// Trash, soap and food all go to the inventory. The result is null for None and also when the
// scene reference is empty, and callers have to handle both.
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
            // Compares by address, so exactly the matching target stays on; a null target turns
            // all of them off.
            transform->GetGameObject().SetActive(transform == target);
        }
    }
}

void RewardsScreen::SetAmount(int amount) {
    // Kept besides being shown, because FlyToTarget adds it to the currency counter on landing.
    _amount = amount;
    if (engine::ui::Text* text = _amountText.Get()) {
        text->SetText("+" + std::to_string(amount));
    }
}

void RewardsScreen::SetSoftAmount(int value) {
    // The number is stored even without a text, so the sum made on landing does not depend on the
    // label.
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

// Call it after SetAmount and, for a currency, after the counter's starting value is set. With a
// soft amount of 120 and an amount of 30 the counter shows 150 on landing. Other types leave both
// counters unchanged.
void RewardsScreen::FlyToTarget(RewardType type, std::function<void()> done) {
    _showTween.Kill();
    _flySequence.Kill();
    engine::ui::Image* image = _rewardImage.Get();
    engine::Transform* target = Target(type);
    engine::Ref<RewardsScreen> self(this);
    // Reads _amount at the moment of landing, not when the flight starts, so the amount must not
    // be changed in between.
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
    // With nothing to fly or nowhere to go, the reward is still counted and done runs before this
    // call returns, so a caller waiting for it is not held up.
    if (!image || !target) {
        landed();
        if (done) {
            done();
        }
        return;
    }
    _showTween.Kill();
    // The floating would otherwise go on writing the picture's position and rotation during the
    // flight.
    _floatSequence.Kill();
    engine::Transform& picture = image->GetTransform();
    const engine::Vector3 from = picture.Position();
    const engine::Vector3 to = target->Position();
    const float distance = engine::Vector3::Distance(from, to);
    // Currencies leave to the right and arrive from below; other rewards arc over the top. From
    // (0, 0) to (10, 0) the distance is 10, so the control points are (2, 0) and (10, -2) for a
    // currency, and (0, 2) and (10, 2) otherwise.
    const bool currency = type == RewardType::HardCurrency || type == RewardType::SoftCurrency;
    const engine::Vector3 up(0, 1, 0);
    const engine::Vector3 first =
        currency ? from + engine::Vector3(1, 0, 0) * (0.2f * distance) : from + up * (0.2f * distance);
    const engine::Vector3 second =
        currency ? to + engine::Vector3(0, -1, 0) * (0.2f * distance) : to + up * (0.2f * distance);
    engine::Sequence fly = engine::Tweens::Sequence();
    // The end point comes first in the list, followed by the two control points of the curve.
    fly.Append(engine::Tweens::Path(picture, {to, first, second}, FLY_ANIMATION_DURATION,
                                    engine::PathType::CubicBezier, engine::PathMode::Full3D, 10)
                   .SetEase(engine::Ease::InSine));
    fly.Join(engine::Tweens::Scale(picture, 0.001f, FLY_ANIMATION_DURATION).SetEase(engine::Ease::InSine));
    // The counter changes as the picture arrives, before the target's pulse. The pulse adds 0.2 s
    // up and 0.2 s down, so done runs 0.4 s after landing.
    fly.AppendCallback(landed);
    fly.Append(engine::Tweens::Scale(*target, 1.2f, 0.2f));
    fly.Append(engine::Tweens::Scale(*target, 1.0f, 0.2f));
    fly.SetLink(*this).OnComplete([done = std::move(done)] {
        if (done) {
            done();
        }
    });
    _flySequence = fly;
}

// Lists only references to scene objects; the amounts, _canInteract and the tween handles are
// state of the running screen and are not visited.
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
    v(ENGINE_FIELD(_starsTransform));
    v(ENGINE_FIELD(_background));
    v(ENGINE_FIELD(_greenBackground));
    v(ENGINE_FIELD(_rewardContainerCanvasGroup));
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::RewardsScreen);
