/*
 * Checks the bathroom's interest zones through a table of cases, each naming a zone, the state to
 * put its object in and the weight expected. A case first prepares a bare scene, then ZonesFixture
 * is built on it, then the case acts on the live objects and the weight is read. The scene's draw,
 * saved data and reward sets are the levers that decide what the zones see.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValue.h"
#include "game/Locations/Bath/BathroomInterestZones/ZonesFixture_test.h"
#include "game/Locations/Bath/Props/Cabin.h"
#include "game/Locations/Bath/Props/Mushrooms.h"
#include "game/Locations/Bath/Props/UrineProps.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::BathroomInterestZones {
namespace {

using ObjectiveRewardSystem::ObjectiveType;
using Testing::ZonesFixture;

// Each kind of zone against the states it watches, with the shipped weights (base weights and the
// weights for the used-up states; -10, -7 and -5 where the zone kind has defaults).
TEST(BathroomInterestZonesTest, EachZoneWeighsWhatItsObjectsStateIsWorth) {
    struct Case {
        const char* name;
        const char* zone;
        // Before the objects exist, then with them.
        std::function<void(Bath::Testing::BathScene&)> before;
        // Runs after the fixture is built, for states reached by interaction: doors opened,
        // mushrooms popped, a puddle swept.
        std::function<void(Bath::Testing::BathScene&, ZonesFixture&)> act;
        float weight;
    };
    auto nothing = [](Bath::Testing::BathScene&) {};
    // The draw decides whether Cabin_01 holds the man: the cases use 1.0 for an empty cabin and
    // 0.3 for an occupied one, and the loop asserts the outcome.
    auto noMan = [](Bath::Testing::BathScene& s) { s.Toilets().SetDraw(1.0f, 0); };
    auto noAct = [](Bath::Testing::BathScene&, ZonesFixture&) {};
    // Marks the objective as resting, which is what the toilet's zone takes as the prize being
    // gone.
    auto prizeTaken = [](Bath::Testing::BathScene& s) {
        s.rewards->resting.insert(ObjectiveType::SkibidiToilet);
    };
    const std::vector<Case> cases = {
        {"the lock before it is opened", "CabinLock", nothing, noAct, 4.0f},
        {"the lock once opened (saved)", "CabinLock",
         [](Bath::Testing::BathScene& s) {
             s.saving->GetPackage<bool>(SkibidiCabin::ToiletHeadCabin::SAVE_KEY_FOR_LOCK, false)
                 ->SetItem(true);
         },
         noAct, -3.0f},
        {"the special toilet before its prize", "SkibidiToilet", nothing, noAct, 3.0f},
        {"its prize taken, doors closed", "SkibidiToilet", prizeTaken, noAct, -7.0f},
        {"its prize taken, doors open", "SkibidiToilet", prizeTaken,
         [](Bath::Testing::BathScene&, ZonesFixture& f) { f.OpenLockedCabinDoors(); }, -10.0f},
        {"the prize's rest over, doors open", "SkibidiToilet", prizeTaken,
         [](Bath::Testing::BathScene& s, ZonesFixture& f) {
             f.OpenLockedCabinDoors();
             // The doors stay open here, so the return from -10 to 3 comes from the ended rest
             // alone.
             s.rewards->resting.clear();
         },
         3.0f},
        {"a cabin without the man, closed", "Cabin_01", noMan, noAct, -7.0f},
        {"a cabin without the man, open", "Cabin_01", noMan,
         [](Bath::Testing::BathScene&, ZonesFixture& f) { f.ClickCabinDoor("Cabin_01"); }, 3.0f},
        {"a cabin with the man before his prize", "Cabin_01",
         [](Bath::Testing::BathScene& s) { s.Toilets().SetDraw(0.3f, 0); }, noAct, 3.0f},
        {"a cabin with the man after his prize", "Cabin_01",
         [](Bath::Testing::BathScene& s) {
             s.Toilets().SetDraw(0.3f, 0);
             // The man's case fills both sets, used and resting, where the special toilet's cases
             // need only resting.
             s.rewards->used.insert(ObjectiveType::ManOnToilet);
             s.rewards->resting.insert(ObjectiveType::ManOnToilet);
         },
         noAct, -5.0f},
        {"fresh mushrooms", "Mushrooms", nothing, noAct, 3.0f},
        {"popped mushrooms", "Mushrooms", nothing,
         [](Bath::Testing::BathScene&, ZonesFixture& f) {
             // Popping the first item is enough to take the whole zone off its base weight.
             f.Get<Props::Mushrooms>("Mushrooms_01").Items()[0].clickableObject->Click();
         },
         -4.0f},
        {"a puddle", "UrinePuddle", nothing, noAct, 2.0f},
        {"a swept puddle", "UrinePuddle", nothing,
         [](Bath::Testing::BathScene& s, ZonesFixture& f) {
             auto& broom = s.Prop("PF_Broom", {3, 0.8f, -1});
             s.Frames(2);
             f.Get<Props::UrineProps>("UrinePuddle_01").Interact(broom);
         },
         -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps rewards, saved values and draws from leaking into the
        // next one.
        Bath::Testing::BathScene scene;
        c.before(scene);
        ZonesFixture zones(scene);
        // The case's name is part of the check: it must contain "with the man" exactly when the
        // cabin is occupied. "a cabin without the man, open" does not match, because "with" is
        // followed there by "out". Renaming a Cabin_01 case can therefore break this assertion.
        if (std::string(c.zone) == "Cabin_01") {
            ASSERT_EQ(zones.Get<Props::Cabin>("Cabin_01").ManInCabin(),
                      std::string(c.name).find("with the man") != std::string::npos);
        }
        c.act(scene, zones);
        EXPECT_FLOAT_EQ(zones.Weight(c.zone), c.weight);
        // Reading the weight must not change the state it depends on.
        EXPECT_FLOAT_EQ(zones.Weight(c.zone), c.weight) << "a second read gives the same";
    }
}

}  // namespace
}  // namespace game::Locations::Bath::BathroomInterestZones
