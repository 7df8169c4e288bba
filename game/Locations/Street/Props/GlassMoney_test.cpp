/*
 * Drives the glass case through its public calls and the street scene's fakes, and checks what is
 * shown, saved and paid. GlassBox is the fixture: it binds a fake reward service and a fake wallet
 * in a child container and fills in the remote values the case reads. Reward state, remote values
 * and any saved count have to be set before Spawn, because the case picks its prize and its whole
 * or broken look as it starts. Hits then come by a direct collision call, a simulated throw or a
 * raised firecracker blast, and scene.Seconds lets the shake, payout and shrinking run.
 */
#include "game/Locations/Street/Props/GlassMoney.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/StreetScene_test.h"

namespace game::Locations::Street::Props {
namespace {

using Core::Currency::CurrencyType;
using engine::Vector3;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardDropChance;
using ObjectiveRewardSystem::RewardType;
using Testing::StreetScene;

// The MoneyBank objective: ever used, resting, its setup; every MarkAsUsed is kept.
class Rewards final : public ObjectiveRewardSystem::IRewardService {
public:
    bool IsObjectiveUsed(ObjectiveType) const override { return used; }
    // Repeats are kept, so a test can tell a payout that marks the objective exactly once from one
    // that marks it twice or not at all.
    void MarkAsUsed(ObjectiveType objective) override { marks.push_back(objective); }
    bool CheckForCoolDown(ObjectiveType) const override { return resting; }
    // The prizes the tests expect come from the setup's table and amounts, so an empty reward is
    // enough here.
    ObjectiveRewardSystem::RewardData GetReward(ObjectiveType, const std::vector<RewardType>*) override {
        return {};
    }
    // The pointer leads into the optional itself, so it holds only while this fake lives and its
    // setup is not replaced. Null is the answer while no setup was given, which is how a test
    // reaches the fallback prize.
    const ObjectiveRewardSystem::ObjectiveRewardData* GetObjectiveSetup(ObjectiveType) const override {
        return setup ? &*setup : nullptr;
    }

    bool used = false;
    bool resting = false;
    std::optional<ObjectiveRewardSystem::ObjectiveRewardData> setup;
    std::vector<ObjectiveType> marks;
};

// Records additions instead of keeping a balance: the amount read is always 0 and a subtraction is
// always refused, so the tests compare the list in `added`, order and repeats included.
class Wallet final : public Core::Currency::ICurrencyService {
public:
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return _changed; }
    int GetCurrencyAmount(CurrencyType) const override { return 0; }
    void SetCurrency(CurrencyType, int) override {}
    void AddCurrency(CurrencyType type, int value) override { added.emplace_back(type, value); }
    bool TrySubtractCurrency(CurrencyType, int) override { return false; }
    int GetRequiredSoftValue(int) const override { return 0; }

    std::vector<std::pair<CurrencyType, int>> added;

private:
    engine::Event<CurrencyType, int> _changed;
};

// The amounts 7 and 55 differ from each other and from the fixture's first prize of 100, so an
// asserted amount also shows which source it was taken from.
ObjectiveRewardSystem::ObjectiveRewardData MoneyBankSetup(std::vector<RewardDropChance> table) {
    ObjectiveRewardSystem::ObjectiveRewardData setup;
    setup.ObjectiveType = ObjectiveType::MoneyBank;
    setup.RewardDropChance = std::move(table);
    setup.HardCurrencyAmount = 7;
    setup.SoftCurrencyAmount = 55;
    return setup;
}

// The shipped case at the origin (its glass 0.55 above the ground) over the street's fakes, a break count
// of 10 and a first prize of 100.
class GlassBox {
public:
    GlassBox() {
        scene.remote->values["glassMoneyBreakHitCount"] = "10";
        scene.remote->values["glassMoneySoftAmount"] = "100";
        // The bindings are made for the interface types, hence the casts. The fixture keeps the
        // concrete pointers, through which the tests set the flags and read the records.
        box->Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(
            std::static_pointer_cast<ObjectiveRewardSystem::IRewardService>(rewards));
        box->Bind<Core::Currency::ICurrencyService>().FromInstance(
            std::static_pointer_cast<Core::Currency::ICurrencyService>(wallet));
        box->Start();
    }

    GlassMoney& Spawn() {
        // `root` follows the newest case, and Part and Shown look only there. A frame passes
        // before the component is returned, so the caller gets a case that has already started.
        root = &scene.Spawn("PF_GlassMoney", {0, 0, 0}, box.get());
        scene.Frame();
        return *root->GetComponentInChildren<GlassMoney>(true);
    }
    // `root` keeps its old pointer after this, so Part and Shown need another Spawn first.
    void Release() {
        engine::Object::Destroy(*root);
        scene.Frame();
    }
    // The default place is 2 units from the case along z, clear of the pane near z = -0.25, so an
    // item left there adds no contacts of its own.
    engine::GameObject& Item(const std::string& key, const Vector3& at = {0, 0.1f, -2}) {
        return scene.Spawn(key, at, box.get());
    }
    // A contact of the item with the front pane.
    static void Touch(GlassMoney& glass, engine::GameObject& item) {
        auto* body = item.GetComponent<engine::Rigidbody>();
        auto* collider = item.GetComponent<engine::Collider>();
        // The handler is called directly, without physics. The contact point is fixed so that the
        // hit particles' position can be compared with it later.
        engine::ContactPoint contact;
        contact.point = {0.1f, 0.9f, -0.25f};
        contact.otherCollider = collider;
        glass.OnCollisionEnter(engine::Collision(collider, body, {contact}, {0, 0, 4}, {}));
    }
    // The item picked up and thrown again, then its contact: a new hit.
    void Throw(GlassMoney& glass, engine::GameObject& item) {
        // Both calls are needed: the press is the pick-up that lets the item count again, and
        // without the release it would still be held, and a held item's contact is no hit.
        scene.connector->Press(*item.GetComponent<engine::Rigidbody>());
        scene.connector->Let(*item.GetComponent<engine::Rigidbody>());
        Touch(glass, item);
    }
    engine::GameObject& Part(const std::string& path) const {
        engine::Transform* found = root->GetTransform().Find("Case/" + path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    bool Shown(const std::string& path) const { return Part(path).ActiveSelf(); }
    // The cracks of a stage are shown together, so its first one stands for the whole stage.
    bool StageShown(int stage) const { return Shown("Cracks/Crack_" + std::to_string(stage) + "_0"); }
    // Reads the saving service and not the component, so it also works after the case was
    // released. A count that was never saved reads as 0.
    int SavedCount() { return saving().GetPackage<int>(GlassMoney::GLASS_MONEY_HIT_COUNT, 0)->Item(); }
    Core::Services::Saving::ISavingService& saving() { return *scene.saving; }

    // `box` is made from this scene's container, so the scene has to be declared before it:
    // members are initialised in declaration order and destroyed in reverse.
    StreetScene scene;
    std::shared_ptr<engine::DiContainer> box = scene.container->CreateChild();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    engine::GameObject* root = nullptr;
};

TEST(GlassMoneyTest, CracksShowStageByStageAndTheTenthHitPaysOutASecondLater) {
    GlassBox box;
    GlassMoney& glass = box.Spawn();
    engine::GameObject& brick = box.Item("PF_Brick");
    EXPECT_TRUE(box.Shown("GlassFront") && box.Shown("GlassBack") && box.Shown("Lights/Light_0"));
    EXPECT_TRUE(box.Shown("Money/Bill_0"));
    EXPECT_FALSE(box.Shown("Gold/Coin_0") || box.Shown("Shards/Front_0") || box.StageShown(0));

    // Stage i shows once i / 3 is below hits / 10: after the first, fourth and seventh hits.
    struct Expected {
        int hit;
        bool stages[3];
    };
    // The hit counts lie on both sides of each threshold: 3 / 10 = 0.3 is still under 1 / 3 while
    // 0.4 is over it, and 0.6 is under 2 / 3 while 0.7 is over it.
    for (const Expected& e : {Expected{1, {true, false, false}}, Expected{3, {true, false, false}},
                              Expected{4, {true, true, false}}, Expected{6, {true, true, false}},
                              Expected{7, {true, true, true}}, Expected{9, {true, true, true}}}) {
        // Hits add up on one case, so the entries must stay in ascending order. Only the missing
        // throws are made, for example two to get from 1 to 3.
        while (glass.HitCount() < e.hit) {
            box.Throw(glass, brick);
        }
        for (int stage = 0; stage < 3; ++stage) {
            EXPECT_EQ(box.StageShown(stage), e.stages[stage]) << "stage " << stage << " after hit " << e.hit;
        }
        // The second crack of the newest stage is checked too, since a stage has to show all its
        // cracks and not just the first.
        EXPECT_TRUE(box.Shown("Cracks/Crack_" + std::to_string(e.hit >= 7 ? 2 : e.hit >= 4 ? 1 : 0) + "_1"));
        EXPECT_FALSE(glass.Activated());
    }
    EXPECT_EQ(box.SavedCount(), 9);

    // The tenth throw changes the view at once: panes, lights and cracks go and the pieces drop.
    // Only the payout waits.
    box.Throw(glass, brick);
    EXPECT_TRUE(glass.Activated());
    EXPECT_FALSE(box.Shown("GlassFront") || box.Shown("GlassBack") || box.Shown("Lights/Glow"));
    for (int stage = 0; stage < 3; ++stage) {
        EXPECT_FALSE(box.StageShown(stage)) << stage;
    }
    for (const std::string piece : {"Shards/Front_0", "Shards/Back_8", "Money/Bill_7"}) {
        EXPECT_TRUE(box.Shown(piece)) << piece;
        // A kinematic body would hang in the air; the pieces have to be handed over to physics to
        // fall.
        EXPECT_FALSE(box.Part(piece).GetComponent<engine::Rigidbody>()->IsKinematic()) << piece;
    }
    EXPECT_FALSE(box.Shown("Gold/Coin_0"));
    // Hits while breaking change nothing, the saved count included.
    box.Throw(glass, brick);
    box.scene.weapons->blast.Raise({0, 0.55f, 0});
    EXPECT_EQ(box.SavedCount(), 10);

    // The two waits enclose the payout delay of 1 second: nothing is paid after 0.9, and
    // everything is paid after 1.1.
    box.scene.Seconds(0.9f);
    EXPECT_TRUE(box.wallet->added.empty());
    EXPECT_TRUE(box.rewards->marks.empty());
    box.scene.Seconds(0.2f);
    EXPECT_EQ(box.wallet->added, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::SOFT, 100}}));
    EXPECT_EQ(box.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::MoneyBank});
    EXPECT_EQ(box.SavedCount(), 0);

    // The shards and the money shrink away within 3.4 to 4.4 seconds of the break.
    box.scene.Seconds(3.5f);
    // By now 0.9 + 0.2 + 3.5 = 4.6 seconds have passed since the break, more than the longest
    // delay of 4 plus 0.4 of shrinking.
    EXPECT_FALSE(box.Shown("Shards/Front_0") || box.Shown("Money/Bill_0"));
    // The payout does not make this case whole again, so a further throw must not start a new
    // count.
    box.Throw(glass, brick);
    EXPECT_EQ(box.SavedCount(), 0);
}

// A shake lasts 0.3 seconds and the blasts come 0.1 apart, so the later ones arrive while the case
// is tilted. If a shake took that tilt as its rest, the errors would add up and the case would end
// up leaning.
TEST(GlassMoneyTest, HitsInQuickSuccessionLeaveTheCaseUpright) {
    GlassBox box;
    GlassMoney& glass = box.Spawn();
    const engine::Quaternion rest = glass.GetTransform().Rotation();
    for (int i = 0; i < 4; ++i) {
        box.scene.weapons->blast.Raise({0, 0.55f, 0});
        box.scene.Seconds(0.1f);
        // Proves that the case is really in motion here; otherwise the final check would also pass
        // for a case that never shook.
        EXPECT_GT(engine::Quaternion::Angle(glass.GetTransform().Rotation(), rest), 0.01f) << i;
    }
    // With the last 0.1 of the loop, 0.5 seconds have passed since the last blast, enough for its
    // shake to end.
    box.scene.Seconds(0.4f);
    EXPECT_LT(engine::Quaternion::Angle(glass.GetTransform().Rotation(), rest), 0.01f);
}

TEST(GlassMoneyTest, AThrownBrickCountsOnItsContactWithTheCase) {
    GlassBox box;
    GlassMoney& glass = box.Spawn();
    engine::GameObject& brick = box.Item("PF_Brick", {0, 0.9f, -1.2f});
    // Here the contact comes from the physics simulation and not from Touch. The brick has about
    // 0.95 units to the pane, which at speed 6 takes some 0.16 seconds, well inside the half
    // second simulated. The small upward speed makes up for part of its fall.
    brick.GetComponent<engine::Rigidbody>()->SetVelocity({0, 1.0f, 6.0f});
    box.scene.Seconds(0.5f);
    EXPECT_GE(glass.HitCount(), 1);
}

TEST(GlassMoneyTest, FirecrackersCountUpToThreeUnitsAway) {
    struct Case {
        float distance;
        int hits;
    };
    // The limit itself still counts: 3.0 is a hit and 3.01 is not. The blast is raised at the
    // glass's own height, so the x offset is the whole distance.
    for (const Case& c : {Case{0.0f, 1}, Case{3.0f, 1}, Case{3.01f, 0}, Case{8.0f, 0}}) {
        // A new fixture for each entry keeps the saved count of one distance out of the next.
        GlassBox box;
        GlassMoney& glass = box.Spawn();
        box.scene.weapons->blast.Raise({c.distance, 0.55f, 0});
        EXPECT_EQ(glass.HitCount(), c.hits) << c.distance;
        // A firecracker plays no hit particles.
        EXPECT_FALSE(box.Part("HitParticles").GetComponent<engine::ParticleSystem>()->IsPlaying())
            << c.distance;
    }
}

TEST(GlassMoneyTest, OnlyThrownGlassBreakingItemsCount) {
    GlassBox box;
    GlassMoney& glass = box.Spawn();
    engine::GameObject& brick = box.Item("PF_Brick");
    engine::GameObject& bottle = box.Item("PF_Green_bottle", {1, 0.3f, -2});
    engine::GameObject& cardboard = box.Item("PF_Cardboard", {-1, 0.2f, -2});

    box.scene.connector->Press(*brick.GetComponent<engine::Rigidbody>());
    GlassBox::Touch(glass, brick);
    EXPECT_EQ(glass.HitCount(), 0) << "held by the pointer";
    GlassBox::Touch(glass, cardboard);
    EXPECT_EQ(glass.HitCount(), 0) << "not glass-breaking";

    // The contact made while held was not counted and did not use up the throw either, so the same
    // brick's next contact after the release is its first hit.
    box.scene.connector->Let(*brick.GetComponent<engine::Rigidbody>());
    GlassBox::Touch(glass, brick);
    EXPECT_EQ(glass.HitCount(), 1);
    EXPECT_TRUE(box.Part("HitParticles").GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_LT(Vector3::Distance(box.Part("HitParticles").GetTransform().Position(), {0.1f, 0.9f, -0.25f}),
              1e-4f);
    // The brick was picked up again and makes the second hit. The bottle was never picked up at
    // all and still makes the third, since an item that has not counted yet needs no pick-up.
    box.Throw(glass, brick);
    GlassBox::Touch(glass, bottle);
    EXPECT_EQ(glass.HitCount(), 3);
}

// A brick lying on the case touches it again at every shake and every bounce: only a throw counts.
TEST(GlassMoneyTest, AnItemCountsOncePerThrowHoweverOftenItTouchesTheCase) {
    GlassBox box;
    GlassMoney& glass = box.Spawn();
    engine::GameObject& brick = box.Item("PF_Brick");
    box.Throw(glass, brick);
    // In each turn the blast adds one hit and the contact right after it, during the shake, adds
    // none. The 0.4 seconds let the shake end before the next turn.
    for (int shake = 0; shake < 3; ++shake) {
        box.scene.weapons->blast.Raise({0, 0.55f, 0});
        GlassBox::Touch(glass, brick);
        box.scene.Seconds(0.4f);
    }
    EXPECT_EQ(glass.HitCount(), 4) << "the throw and the three firecrackers";
    box.Throw(glass, brick);
    EXPECT_EQ(glass.HitCount(), 5);
    // A second brick is a hit of its own, and the first one gone changes nothing.
    engine::GameObject& other = box.Item("PF_Brick", {1, 0.1f, -2});
    // This brick has counted and was not picked up since, so the case may still hold a Ref to it
    // when it goes. The next item's contact must work all the same.
    engine::Object::Destroy(brick);
    box.scene.Frame();
    GlassBox::Touch(glass, other);
    EXPECT_EQ(glass.HitCount(), 6);
}

TEST(GlassMoneyTest, TheFirstPrizeIsSoftCurrencyWhateverTheSetup) {
    // With one entry of chance 100 the roll never exceeds 99, so a draw can only give hard
    // currency. A soft prize therefore proves that no draw was made.
    const auto hardOnly = MoneyBankSetup({{RewardType::HardCurrency, 100}});
    struct Case {
        bool used;
        bool hasSetup;
        std::pair<CurrencyType, int> prize;
        const char* pieces;
    };
    // An unused objective gives the remote 100 despite its setup, a used one gives the setup's 7
    // hard, and a used one without a setup falls back to the remote 100.
    for (const Case& c : {Case{false, true, {CurrencyType::SOFT, 100}, "Money/Bill_0"},
                          Case{true, true, {CurrencyType::HARD, 7}, "Gold/Coin_0"},
                          Case{true, false, {CurrencyType::SOFT, 100}, "Money/Bill_0"}}) {
        GlassBox box;
        box.rewards->used = c.used;
        if (c.hasSetup) {
            box.rewards->setup = hardOnly;
        }
        GlassMoney& glass = box.Spawn();
        EXPECT_EQ(glass.Reward(), c.prize) << c.used << c.hasSetup;
        EXPECT_TRUE(box.Shown(c.pieces)) << c.pieces;
        for (int i = 0; i < 10; ++i) {
            // Ten blasts with no time between them are ten hits, since the rule of one hit per
            // throw applies to items and not to firecrackers.
            box.scene.weapons->blast.Raise({0, 0.55f, 0});
        }
        box.scene.Seconds(1.1f);
        // What is paid has to be the pair that Reward gave before the first hit; breaking the case
        // must not draw again.
        EXPECT_EQ(box.wallet->added, (std::vector<std::pair<CurrencyType, int>>{c.prize}));
    }
}

TEST(GlassMoneyTest, TheDropTableIsDrawnInAscendingOrder) {
    // The higher chance is listed first on purpose, so the expected results come out only if the
    // table is sorted before it is searched.
    const std::vector<RewardDropChance> table{{RewardType::HardCurrency, 100},
                                              {RewardType::SoftCurrency, 50}};
    struct Case {
        float roll;
        RewardType type;
    };
    // Sorted, the table reads soft 50, hard 100. A roll of 50 is still reached by soft, 50.01
    // passes on to hard, and 100.5 is above both and gives None.
    for (const Case& c : {Case{0.0f, RewardType::SoftCurrency}, Case{50.0f, RewardType::SoftCurrency},
                          Case{50.01f, RewardType::HardCurrency}, Case{99.0f, RewardType::HardCurrency},
                          Case{100.5f, RewardType::None}}) {
        EXPECT_EQ(GlassMoney::PickRewardType(table, c.roll), c.type) << c.roll;
    }
    // Equal chances keep the table's order.
    EXPECT_EQ(
        GlassMoney::PickRewardType({{RewardType::HardCurrency, 40}, {RewardType::SoftCurrency, 40}}, 10),
        RewardType::HardCurrency);
    // The bound is 100 - 1 = 99 here. Below, 1 - 1 = 0 and 0.5 - 1 = -0.5 are raised to 0.1, 250 -
    // 1 = 249 is cut to 100, and an empty table gets the lower limit.
    EXPECT_FLOAT_EQ(GlassMoney::DrawUpperBound(table), 99.0f);
    EXPECT_FLOAT_EQ(GlassMoney::DrawUpperBound({{RewardType::HardCurrency, 1}}), 0.1f);
    EXPECT_FLOAT_EQ(GlassMoney::DrawUpperBound({{RewardType::HardCurrency, 0.5f}}), 0.1f);
    EXPECT_FLOAT_EQ(GlassMoney::DrawUpperBound({{RewardType::HardCurrency, 250}}), 100.0f);
    EXPECT_FLOAT_EQ(GlassMoney::DrawUpperBound({}), 0.1f);

    // A case of a used objective draws from the random source: 0 to 99, soft up to 50. An empty table
    // gives the setup's soft prize.
    int hard = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        const bool expectHard = engine::Random::Range(0.0f, 99.0f) > 50.0f;
        GlassBox box;
        box.rewards->used = true;
        box.rewards->setup = MoneyBankSetup(table);
        // Seeding again after the fixture is built makes the case draw the number predicted above,
        // whatever was drawn in between. It holds only while the prize roll is the first draw
        // during Spawn.
        engine::Random::InitState(seed);
        GlassMoney& glass = box.Spawn();
        EXPECT_EQ(glass.Reward().first, expectHard ? CurrencyType::HARD : CurrencyType::SOFT) << seed;
        hard += expectHard ? 1 : 0;
    }
    // Both outcomes have to occur among the twelve seeds, or the loop would have tested only one
    // side of the draw.
    EXPECT_GT(hard, 0);
    EXPECT_LT(hard, 12);
    GlassBox box;
    box.rewards->used = true;
    box.rewards->setup = MoneyBankSetup({});
    // The 55 shows that the amount comes from the setup; the remote first prize would have been
    // 100.
    EXPECT_EQ(box.Spawn().Reward(), (std::pair<CurrencyType, int>{CurrencyType::SOFT, 55}));
}

TEST(GlassMoneyTest, ARestingCaseIsShownBrokenAndListensToNothing) {
    GlassBox box;
    box.rewards->resting = true;
    GlassMoney& glass = box.Spawn();
    EXPECT_TRUE(glass.Activated());
    EXPECT_EQ(box.scene.weapons->blast.Count(), 0u);
    // The packages are looked up directly because SavedCount would give 0 both for a count that
    // was never opened and for one saved as 0.
    EXPECT_EQ(box.scene.saving->packages.count(GlassMoney::GLASS_MONEY_HIT_COUNT.Name()), 0u);
    EXPECT_FALSE(box.Shown("GlassFront") || box.Shown("Lights/Light_1") || box.Shown("Money/Bill_0"));
    // The contact is passed straight to the handler, so it has to be refused there, and HitCount
    // has to answer without an opened package.
    GlassBox::Touch(glass, box.Item("PF_Brick"));
    EXPECT_EQ(glass.HitCount(), 0);
}

TEST(GlassMoneyTest, ACaseStartingAtTheBreakCountIsShownBrokenOnceAndGivesNothing) {
    struct Case {
        const char* name;
        int saved;
        std::string breakCount;
    };
    // The count is at or above the break count in each entry: 10 against 10, 6 against 4 and 0
    // against 0.
    for (const Case& c : {Case{"saved at the count", 10, "10"}, Case{"count lowered remotely", 6, "4"},
                          Case{"break count 0", 0, "0"}}) {
        GlassBox box;
        box.scene.remote->values["glassMoneyBreakHitCount"] = c.breakCount;
        // Saved before Spawn, since the comparison is made when the case starts.
        box.saving().GetPackage<int>(GlassMoney::GLASS_MONEY_HIT_COUNT, 0)->SetItem(c.saved);
        GlassMoney& glass = box.Spawn();
        EXPECT_TRUE(glass.Activated()) << c.name;
        // The shards stay hidden as well: the case is shown as already broken, without playing the
        // break.
        EXPECT_FALSE(box.Shown("GlassFront") || box.Shown("Money/Bill_0") || box.Shown("Shards/Front_0"))
            << c.name;
        box.scene.Seconds(1.5f);
        EXPECT_TRUE(box.wallet->added.empty()) << c.name;
        EXPECT_TRUE(box.rewards->marks.empty()) << c.name;
        EXPECT_EQ(box.SavedCount(), 0) << c.name;
    }

    // Released during the second after its breaking hit: nothing is paid; the next start shows it broken,
    // the one after whole.
    GlassBox box;
    GlassMoney* glass = &box.Spawn();
    for (int i = 0; i < 10; ++i) {
        box.scene.weapons->blast.Raise({0, 0.55f, 0});
    }
    box.scene.Seconds(0.5f);
    box.Release();
    // In all 1.5 seconds have passed since the breaking hit, so a payout that outlived its case
    // would have shown up by now.
    box.scene.Seconds(1.0f);
    EXPECT_TRUE(box.wallet->added.empty());
    EXPECT_TRUE(box.rewards->marks.empty());
    EXPECT_EQ(box.scene.weapons->blast.Count(), 0u);
    // The count is left at 10 because the payout that would have reset it never ran, and that is
    // what makes the next start come up broken.
    EXPECT_EQ(box.SavedCount(), 10);
    glass = &box.Spawn();
    EXPECT_TRUE(glass->Activated());
    EXPECT_FALSE(box.Shown("GlassFront"));
    box.Release();
    // The broken start before this one set the count back to 0, so this case starts whole.
    glass = &box.Spawn();
    EXPECT_FALSE(glass->Activated());
    EXPECT_TRUE(box.Shown("GlassFront") && box.Shown("Money/Bill_0"));
    EXPECT_FALSE(box.StageShown(0));
}

}  // namespace
}  // namespace game::Locations::Street::Props
