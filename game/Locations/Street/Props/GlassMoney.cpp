/*
 * Runs a glass case that cracks with each counted hit, shatters at a configured number and pays
 * out a prize. Start picks the prize and restores the saved hit count. Collisions and weapon
 * blasts both lead to Hit, which raises the count and lets UpdateGlassView choose between cracked
 * and broken. On a break the pieces fall and shrink while PayOut waits, then grants the prize and
 * marks the objective used. `_activated` is the shared latch: once set, collisions, blasts and
 * view updates are ignored.
 */
#include "game/Locations/Street/Props/GlassMoney.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/World/CollectableCreator/Collectable.h"

namespace game::Locations::Street::Props {

using Core::Currency::CurrencyType;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardDropChance;
using ObjectiveRewardSystem::RewardType;
using RemoteKeys = Core::Services::RemoteConfig::RemoteKeys;

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Pieces whose reference no longer resolves are skipped.
void SetShown(const std::vector<engine::Ref<engine::Rigidbody>>& pieces, bool shown) {
    for (const engine::Ref<engine::Rigidbody>& piece : pieces) {
        if (engine::Rigidbody* body = piece.Get()) {
            body->GetGameObject().SetActive(shown);
        }
    }
}

// Saturates instead of wrapping: a configured 3000000000 becomes 2147483647.
int ToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void GlassCrackStep::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(cracks));
}

void GlassMoney::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_glassPartsFront));
    v(ENGINE_FIELD(_glassPartsBack));
    v(ENGINE_FIELD(_money));
    v(ENGINE_FIELD(_gold));
    v(ENGINE_FIELD(_glassFront));
    v(ENGINE_FIELD(_glassBack));
    v(ENGINE_FIELD(_lights));
    v(ENGINE_FIELD(_glassClackSteps));
    v(ENGINE_FIELD(_hitParticles));
}

// Gives the top of the roll's range, one below the largest chance and held within 0.1 to 100. A
// largest chance of 70 gives 69, so that entry can be reached by every roll; an empty table or a
// largest chance of 0.5 gives 0.1.
float GlassMoney::DrawUpperBound(const std::vector<RewardDropChance>& table) {
    float largest = 0.0f;
    for (const RewardDropChance& entry : table) {
        largest = std::max(largest, entry.chance);
    }
    return engine::Mathf::Clamp(largest - 1.0f, 0.1f, 100.0f);
}

// Picks the entry with the smallest chance that is still at least the roll. With chances 10 and
// 70, a roll of 8 takes the first and a roll of 40 the second. The table is taken by value, so
// sorting leaves the caller's order alone, and the stable sort lets the earlier of two equal
// entries win. None comes back when no chance reaches the roll.
RewardType GlassMoney::PickRewardType(std::vector<RewardDropChance> table, float roll) {
    std::stable_sort(table.begin(), table.end(), [](const RewardDropChance& a, const RewardDropChance& b) {
        return a.chance < b.chance;
    });
    for (const RewardDropChance& entry : table) {
        if (entry.chance >= roll) {
            return entry.rewardType;
        }
    }
    return RewardType::None;
}

// The counter is fetched only at the end of a full Start; until then the count reads as 0.
int GlassMoney::HitCount() const {
    return _hitCount ? _hitCount->Item() : 0;
}

void GlassMoney::Start() {
    SetShown(_money, false);
    SetShown(_gold, false);
    const auto& rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    if (!rewards) {
        // Setting the latch without breaking anything leaves the case deaf to hits, and returning
        // here means no events are subscribed.
        _activated = true;
        engine::Log::Info("GlassMoney {0}: no reward service in this scene; the case stands idle", Name());
        return;
    }
    if (rewards->CheckForCoolDown(ObjectiveType::MoneyBank)) {
        _activated = true;
        ShowBrokenView();
        engine::Log::Info("GlassMoney {0}: resting; shown broken", Name());
        return;
    }
    // Both numbers must be read before the calls at the end of Start: SetupCurrentReward uses the
    // default amount and UpdateGlassView compares the saved count with the break count.
    auto& remote = *Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _breakHitCount = ToInt(remote.Get(RemoteKeys::GlassMoneyBreakHitCount));
    _defaultSoftAmount = ToInt(remote.Get(RemoteKeys::GlassMoneySoftAmount));
    _blast = Get<Weapons::IWeaponService>()->WeaponBlastAction().Add(this, &GlassMoney::HandleBlast);
    _pickedUp = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
        this, &GlassMoney::HandlePickedUp);
    _hitCount = Get<Core::Services::Saving::ISavingService>()->GetPackage<int>(GLASS_MONEY_HIT_COUNT, 0);
    SetupCurrentReward();
    UpdateGlassView(true);
}

// Starts from the default soft prize and replaces it only if the service reports the objective as
// used and has a setup for it. The prize is settled here, before any hit, so PayOut grants what
// was chosen at the start.
void GlassMoney::SetupCurrentReward() {
    _goldPrize = false;
    _reward = {CurrencyType::SOFT, _defaultSoftAmount};
    _currentRewardType = RewardType::SoftCurrency;
    auto& rewards = *Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    if (rewards.IsObjectiveUsed(ObjectiveType::MoneyBank)) {
        if (const ObjectiveRewardSystem::ObjectiveRewardData* setup =
                rewards.GetObjectiveSetup(ObjectiveType::MoneyBank)) {
            const float roll = engine::Random::Range(0.0f, DrawUpperBound(setup->RewardDropChance));
            if (PickRewardType(setup->RewardDropChance, roll) == RewardType::HardCurrency) {
                _reward = {CurrencyType::HARD, setup->HardCurrencyAmount};
                _currentRewardType = RewardType::HardCurrency;
                _goldPrize = true;
            } else {
                // Any pick other than hard currency ends here, None included; the reward type
                // stays SoftCurrency from above.
                _reward = {CurrencyType::SOFT, setup->SoftCurrencyAmount};
            }
        }
    }
    SetShown(CurrencyViews(), true);
}

void GlassMoney::ShowPanes(bool shown) {
    SetShown(_glassFront.Get(), shown);
    SetShown(_glassBack.Get(), shown);
    for (const engine::Ref<engine::GameObject>& light : _lights) {
        SetShown(light.Get(), shown);
    }
}

void GlassMoney::ShowBrokenView() {
    ShowPanes(false);
    SetShown(_money, false);
    SetShown(_gold, false);
}

// Brings the view in line with the hit count. Below the break count it shows the whole case with
// its cracks; at or above it the case breaks, either quietly when found that way at the start or
// with falling pieces and a payout after a live hit.
void GlassMoney::UpdateGlassView(bool fromStart) {
    if (_activated) {
        return;
    }
    const int count = HitCount();
    if (count < _breakHitCount) {
        ShowPanes(true);
        SetShown(_glassPartsFront, false);
        SetShown(_glassPartsBack, false);
        SetShown(CurrencyViews(), true);
        // With a count of 0 or more, being below the break count means the divisor is at least 1.
        // A break count of 0 goes straight to the broken branch.
        const float reached = static_cast<float>(count) / static_cast<float>(_breakHitCount);
        const float stages = static_cast<float>(_glassClackSteps.size());
        for (std::size_t i = 0; i < _glassClackSteps.size(); ++i) {
            // Compares the step's share of the list with the share of hits taken. With 4 steps and
            // 3 of 8 hits, 0.375 is above 0 and 0.25 but not 0.5, so the first two steps show.
            // With no hits none does.
            if (static_cast<float>(i) / stages < reached) {
                for (const engine::Ref<engine::Transform>& crack : _glassClackSteps[i].cracks) {
                    if (engine::Transform* shown = crack.Get()) {
                        shown->GetGameObject().SetActive(true);
                    }
                }
            }
        }
        return;
    }
    ShowPanes(false);
    for (const GlassCrackStep& step : _glassClackSteps) {
        for (const engine::Ref<engine::Transform>& crack : step.cracks) {
            if (engine::Transform* hidden = crack.Get()) {
                hidden->GetGameObject().SetActive(false);
            }
        }
    }
    // Set before the payout begins, so further collisions and blasts cannot start a second one.
    _activated = true;
    if (fromStart) {
        SetShown(_glassPartsFront, false);
        SetShown(_glassPartsBack, false);
        SetShown(_money, false);
        SetShown(_gold, false);
        // Nothing is paid for a break whose payout never came; the next start shows the case whole.
        if (_hitCount) {
            _hitCount->SetItem(0);
        }
        engine::Log::Info("GlassMoney {0}: started at {1} of {2} hits; shown broken, counting from 0 again",
                          Name(), count, _breakHitCount);
        return;
    }
    engine::Log::Info("GlassMoney {0}: shattered at hit {1}", Name(), count);
    ShowParts();
    ShowMoney();
    PayOut().Forget();
}

// Waits out the delay, then pays. The saved count is cleared only after the wait, so a case
// destroyed in between keeps its full count, and the next Start takes the quiet branch that resets
// it.
engine::Task<> GlassMoney::PayOut() {
    const engine::WaitStatus status = co_await engine::Delay(PAYOUT_DELAY, DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // the case is gone: no prize, no cooldown
    }
    // Used without a check because a break is only reached when Start found the reward service;
    // without it the latch is already set.
    Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>()->MarkAsUsed(ObjectiveType::MoneyBank);
    if (_hitCount) {
        _hitCount->SetItem(0);
    }
    engine::Log::Info("GlassMoney {0}: pays out {1} {2}", Name(), _reward.second, _reward.first);
    // The screen and the currency depend on separate optional services, so a scene without a
    // navigator can still credit the prize.
    if (const auto& navigator = Get<engine::Optional<
            engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>>()) {
        navigator->Push<UI::Root::Screens::RewardsScreen>(UI::Root::Screens::RewardsScreen::Bind(
            {UI::Root::Screens::RewardParams(_currentRewardType, _reward.second, "", false)}));
    }
    if (const auto& currency = Get<engine::Optional<Core::Currency::ICurrencyService>>()) {
        currency->AddCurrency(_reward.first, _reward.second);
    }
}

// Lets the pieces loose under physics, then shrinks each to almost nothing and hides it. Every
// piece draws its own delay from the given range, so they do not all vanish together.
void GlassMoney::Shrink(const std::vector<engine::Ref<engine::Rigidbody>>& pieces, float delayMin,
                        float delayMax) {
    for (const engine::Ref<engine::Rigidbody>& piece : pieces) {
        engine::Rigidbody* body = piece.Get();
        if (!body) {
            continue;
        }
        body->GetGameObject().SetActive(true);
        body->SetIsKinematic(false);
        // The callback holds a reference rather than a raw pointer, since the piece may be
        // destroyed before its tween completes.
        const engine::Ref<engine::GameObject> object(&body->GetGameObject());
        engine::Tweens::Scale(body->GetTransform(), engine::Vector3::one * 0.001f, SHRINK_SECONDS)
            .SetDelay(engine::Random::Range(delayMin, delayMax))
            .OnComplete([object] {
                if (engine::GameObject* gone = object.Get()) {
                    gone->SetActive(false);
                }
            });
    }
}

void GlassMoney::ShowParts() {
    Shrink(_glassPartsFront, GLASS_PARTS_DISAPPEAR_DELAY_MIN, GLASS_PARTS_DISAPPEAR_DELAY_MAX);
    Shrink(_glassPartsBack, GLASS_PARTS_DISAPPEAR_DELAY_MIN, GLASS_PARTS_DISAPPEAR_DELAY_MAX);
}

void GlassMoney::ShowMoney() {
    Shrink(CurrencyViews(), MONEY_DISAPPEAR_DELAY_MIN, MONEY_DISAPPEAR_DELAY_MAX);
}

// Counts one hit in the saved counter, then updates the view, which may shatter the case and start
// the payout. The shake follows on every counted hit, the breaking one too. Callers check the
// latch first.
void GlassMoney::Hit() {
    if (!_hitCount) {
        return;
    }
    _hitCount->SetItem(_hitCount->Item() + 1);
    engine::Log::Info("GlassMoney {0}: hit {1} of {2}", Name(), _hitCount->Item(), _breakHitCount);
    UpdateGlassView(false);
    Shake();
}

// Counts a hit only from a collectable that breaks glass, is not currently held and has not been
// counted since it was last picked up.
void GlassMoney::OnCollisionEnter(const engine::Collision& collision) {
    if (_activated) {
        return;
    }
    engine::Rigidbody* body = collision.GetRigidbody();
    // An item still jointed to the connector is being carried; pressing it against the glass is
    // not a throw.
    if (body && body == Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->JointedRigidbody()) {
        return;
    }
    engine::GameObject* other = collision.GetGameObject();
    const auto* item = other ? other->GetComponent<CollectableCreator::Collectable>() : nullptr;
    if (!item || !item->IsBreakingGlass()) {
        return;
    }
    // Dropping references to destroyed items first keeps the list from growing with dead entries.
    std::erase_if(_countedItems, [](const engine::Ref<engine::GameObject>& counted) { return !counted; });
    // An item that bounces or rolls against the case several times after one throw counts once.
    if (std::find(_countedItems.begin(), _countedItems.end(), other) != _countedItems.end()) {
        return;
    }
    _countedItems.emplace_back(other);
    engine::Log::Info("GlassMoney {0}: {1} hits the glass", Name(), other->Name());
    Hit();
    if (engine::ParticleSystem* particles = _hitParticles.Get()) {
        // With no contact point the particles play from wherever they already are.
        if (collision.ContactCount() > 0) {
            particles->GetTransform().SetPosition(collision.GetContact(0).point);
        }
        particles->Play();
    }
}

// Picking an item up takes it off the counted list, so its next throw can hit again. Entries for
// destroyed items go at the same time.
void GlassMoney::HandlePickedUp(engine::Rigidbody* body) {
    if (!body) {
        return;
    }
    std::erase_if(_countedItems, [body](const engine::Ref<engine::GameObject>& counted) {
        return !counted || counted.Get() == &body->GetGameObject();
    });
}

void GlassMoney::HandleBlast(engine::Vector3 explosion) {
    if (_activated) {
        return;
    }
    const float distance = engine::Vector3::Distance(GetTransform().Position(), explosion);
    // A blast exactly at the limit still counts.
    if (distance > WEAPON_BLAST_BREAK_DISTANCE) {
        return;
    }
    engine::Log::Info("GlassMoney {0}: a firecracker went off {1} away", Name(), distance);
    Hit();
}

void GlassMoney::Shake() {
    // Completed, not only killed: a shake cut short would leave the case turned, and every later one
    // would start from there.
    _shakeTween.Kill(true);
    _shakeTween = engine::Tweens::ShakeRotation(GetTransform(), SHAKE_SECONDS, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                                SHAKE_RANDOMNESS, true, engine::ShakeRandomnessMode::Full);
}

// Shrink keeps no handles to its tweens, so they are killed through each piece's transform. All
// four lists are walked, whichever prize was shown. The shake is killed without completing, and
// both subscriptions are removed so that no event calls into a destroyed case.
void GlassMoney::OnDestroy() {
    for (const auto* pieces : {&_glassPartsFront, &_glassPartsBack, &_money, &_gold}) {
        for (const engine::Ref<engine::Rigidbody>& piece : *pieces) {
            if (engine::Rigidbody* body = piece.Get()) {
                engine::Tweens::Kill(&body->GetTransform());
            }
        }
    }
    _shakeTween.Kill(false);
    Get<Weapons::IWeaponService>()->WeaponBlastAction().Remove(_blast);
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_pickedUp);
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::GlassMoney);
