#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/tween/Tween.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/IWeaponService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Locations::Street::Props {

// The crack objects of one stage, hidden in the template and shown together.
struct GlassCrackStep {
    std::vector<engine::Ref<engine::Transform>> cracks;
    ENGINE_FIELDS(GlassCrackStep);
};

// The street's glass case with currency inside. Glass-breaking carriable items thrown against it, and
// firecrackers going off within WEAPON_BLAST_BREAK_DISTANCE, are hits: each shakes the case and shows the
// crack stages reached. At "glassMoneyBreakHitCount" hits the glass shatters, the shards and the prize
// pieces fall and shrink away, and a second later the prize is paid out and shown on the rewards screen.
// The first prize is "glassMoneySoftAmount" soft currency; later ones are drawn from the MoneyBank
// objective's setup, whose cooldown keeps the case shown broken. An item counts once per throw: its hit
// counts again only after it was picked up again. The hit count is saved
// ("GlassMoneyHitCount"); a case that starts with a count at or above the break count (destroyed during
// its payout, or a lowered remote count) is shown broken once, gives nothing and counts from 0 again.
// In a scene without the reward service the case stands idle.
class GlassMoney final
    : public engine::Component,
      public engine::ICollisionListener,
      public engine::Uses<
          Core::Services::Saving::ISavingService, Weapons::IWeaponService,
          Core::Services::RemoteConfig::IRemoteConfigService,
          Cat::PropsInteraction::IRigidbodyConnectorService,
          engine::Optional<ObjectiveRewardSystem::IRewardService>,
          engine::Optional<Core::Currency::ICurrencyService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>> {
public:
    ENGINE_COMPONENT(GlassMoney)
    ENGINE_FIELDS(GlassMoney);

    static inline const Core::Services::Saving::SaveKey<int> GLASS_MONEY_HIT_COUNT{"GlassMoneyHitCount"};
    static constexpr float WEAPON_BLAST_BREAK_DISTANCE = 3.0f;
    static constexpr float GLASS_PARTS_DISAPPEAR_DELAY_MIN = 3.0f;
    static constexpr float GLASS_PARTS_DISAPPEAR_DELAY_MAX = 4.0f;
    static constexpr float MONEY_DISAPPEAR_DELAY_MIN = 3.0f;
    static constexpr float MONEY_DISAPPEAR_DELAY_MAX = 4.0f;
    static constexpr float PAYOUT_DELAY = 1.0f;
    static constexpr float SHRINK_SECONDS = 0.4f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr float SHAKE_STRENGTH = 7.0f;
    static constexpr int SHAKE_VIBRATO = 14;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;

    // The upper end of a drop table's draw: the largest chance minus 1, within [0.1, 100].
    static float DrawUpperBound(const std::vector<ObjectiveRewardSystem::RewardDropChance>& table);
    // The type of the first entry, in ascending order of chance (ties in table order), whose chance is at
    // or above `roll`; None when no entry reaches it.
    static ObjectiveRewardSystem::RewardType PickRewardType(
        std::vector<ObjectiveRewardSystem::RewardDropChance> table, float roll);

    // Broken, breaking or shown broken: hits are ignored.
    bool Activated() const noexcept { return _activated; }
    int BreakHitCount() const noexcept { return _breakHitCount; }
    // The saved hit count (0 before the package is opened).
    int HitCount() const;
    // The prize this case pays out when it breaks.
    const std::pair<Core::Currency::CurrencyType, int>& Reward() const noexcept { return _reward; }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    void HandleBlast(engine::Vector3 explosion);
    void HandlePickedUp(engine::Rigidbody* body);
    void Hit();
    void SetupCurrentReward();
    void UpdateGlassView(bool fromStart);
    void ShowBrokenView();
    void ShowParts();
    void ShowMoney();
    void Shrink(const std::vector<engine::Ref<engine::Rigidbody>>& pieces, float delayMin, float delayMax);
    void Shake();
    engine::Task<> PayOut();
    void ShowPanes(bool shown);
    const std::vector<engine::Ref<engine::Rigidbody>>& CurrencyViews() const {
        return _goldPrize ? _gold : _money;
    }

    std::vector<engine::Ref<engine::Rigidbody>> _glassPartsFront;
    std::vector<engine::Ref<engine::Rigidbody>> _glassPartsBack;
    std::vector<engine::Ref<engine::Rigidbody>> _money;
    std::vector<engine::Ref<engine::Rigidbody>> _gold;
    engine::Ref<engine::GameObject> _glassFront;
    engine::Ref<engine::GameObject> _glassBack;
    std::vector<engine::Ref<engine::GameObject>> _lights;
    std::vector<GlassCrackStep> _glassClackSteps;
    engine::Ref<engine::ParticleSystem> _hitParticles;

    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _hitCount;
    bool _activated = false;
    int _breakHitCount = 0;
    int _defaultSoftAmount = 0;
    engine::Tween _shakeTween;
    // The pieces that stand for the prize: the hard-currency ones, else the soft-currency ones.
    bool _goldPrize = false;
    std::pair<Core::Currency::CurrencyType, int> _reward{Core::Currency::CurrencyType::SOFT, 0};
    ObjectiveRewardSystem::RewardType _currentRewardType = ObjectiveRewardSystem::RewardType::SoftCurrency;
    engine::EventHandle _blast;
    // The items whose hit counted and that nobody has picked up since: their later contacts (resting on the
    // shaking case, bouncing) are not new hits.
    std::vector<engine::Ref<engine::GameObject>> _countedItems;
    engine::EventHandle _pickedUp;
};

}  // namespace game::Locations::Street::Props
