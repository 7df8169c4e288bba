/*
 * Spawns a trash bin from its prefab in a small street scene and checks it frame by frame against
 * its timings: the lid, the flight of trash, and the waits that are cut short by a destroyed
 * object. The tests tap or hand over props, let the street's clock run, then read the lid's
 * animator state, the records in street.restore->processed and the flags left by PoseSpy.
 * PoseSpy's list is static, so it has to be cleared before a test counts on it. FakeBinPlace
 * answers the bin's taps the way a hiding place does, which closes the loop from tap to lid
 * animation.
 */
#include "game/Locations/Street/Props/TrashContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::ObjectUpdateType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

// Stands for the saved pose of a prop: whether its removal was made a controlled one.
class PoseSpy final : public engine::Component, public InteractableObjectsBase::IControlDestroy {
public:
    ENGINE_COMPONENT(PoseSpy)
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<PoseSpy>(); }
    void SetControlDestroy(bool value) override { controlled = value; }
    // Records the flag at the moment of destruction, since the component itself can no longer be
    // asked afterwards. The list thus tells both how many props went and whether each removal was
    // a controlled one.
    void OnDestroy() override { Destroyed().push_back(controlled); }
    // One list for the whole process: entries from an earlier test or loop pass stay in it until
    // someone clears it.
    static std::vector<bool>& Destroyed() {
        static std::vector<bool> destroyed;
        return destroyed;
    }
    bool controlled = false;
};

// The place's half of a hiding: it listens to the bin's taps and closes the lid on the cat in two steps.
class FakeBinPlace {
public:
    explicit FakeBinPlace(TrashContainer& bin) : _bin(bin) {}
    void Enter() {
        // The cat flag goes up before the subscription and the opening, so the bin already treats
        // the following taps as taps with a cat inside.
        _bin.SetIsCatInside(true);
        // The first tap half closes the lid and the second closes it fully; later taps are counted
        // but start no animation. The handler captures this, so Leave has to run before the place
        // goes away if the bin can still be tapped.
        _clicked = _bin.TrashContainerClicked().Add([this] {
            if (++clicks == 1) {
                _bin.FirstCloseAnimation();
            } else if (clicks == 2) {
                _bin.FullCloseAnimation();
            }
        });
        // Keeps the answer of OpenIfNeeded: true when this call opened the lid, false when it was
        // open already.
        opened = _bin.OpenIfNeeded();
    }
    void Leave() {
        // Unsubscribes with the handle kept from Enter, so other listeners of the same event stay
        // connected.
        _bin.TrashContainerClicked().Remove(_clicked);
        _bin.SetIsCatInside(false);
    }
    int clicks = 0;
    bool opened = false;

private:
    TrashContainer& _bin;
    engine::EventHandle _clicked;
};

class TrashContainerTest : public ::testing::Test {
protected:
    TrashContainerTest() {
        // The spy has to be known to the registry before Prop builds a template that names it as a
        // component type.
        engine::ComponentRegistry::Register<PoseSpy>();
        PoseSpy::Destroyed().clear();
        bin = &street.SpawnComponent<TrashContainer>("PF_TrashContainer", {0, 0, 1});
        // One frame lets the new bin start before a test taps it.
        street.Frame();
    }

    // Makes a small prop from JSON written on the spot: a Crate with the given id, kind, update
    // type and trash flag, plus the PoseSpy that reports its removal. The id is pasted into the
    // JSON unescaped, so it must not contain quotes or backslashes. Callers let a frame pass
    // before they use the prop.
    StatableObject& Prop(const std::string& id, bool trash, ObjectType kind = ObjectType::Cardboard,
                         ObjectUpdateType update = ObjectUpdateType::Rare) {
        const std::string json =
            R"({"name": "Prop", "layer": "Dragable", "scale": {"x": 0.2, "y": 0.2, "z": 0.2}, "components": [)"
            R"({"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "PoseSpy"}, {"type": "Crate", "fields": {)"
            R"("_objectType": ")" +
            std::string(engine::EnumToString(kind)) + R"(", "_objectUpdateType": ")" +
            std::string(engine::EnumToString(update)) + R"(", "_id": ")" + id + R"(", "_trash": )" +
            (trash ? "true" : "false") + "}}]}";
        // The fixture keeps the template for the rest of the test, beyond the prop made from it.
        templates.push_back(UI::Testing::TemplateFromJson("Prop", json));
        engine::InstantiateParams params;
        params.position = {2, 0.1f, 0};
        // Injection runs before the components awake, so their services are in place by then.
        params.beforeAwake = [this](engine::GameObject& root) {
            street.world.container->InjectInstance(root);
        };
        return *engine::Instantiate(templates.back()->Root(), params).GetComponent<StatableObject>();
    }
    // The lid's animator state, by its clip's name.
    bool LidIn(const char* state) {
        return bin->GetTransform()
            .Find("Lid")
            ->GetGameObject()
            .GetComponent<engine::Animator>()
            ->GetCurrentAnimatorStateInfo(0)
            .IsName(state);
    }
    void Tap() { bin->HandleClick(); }

    Testing::StreetProps street;
    // Borrowed from the scene. After a test destroys the bin this pointer must not be used again.
    TrashContainer* bin = nullptr;
    std::vector<std::shared_ptr<engine::Template>> templates;
};

TEST_F(TrashContainerTest, TapsOpenAndShutTheLidAndAreHeardButDoNotMoveItWhileTheCatIsInside) {
    int clicks = 0;
    bin->TrashContainerClicked().Add([&clicks] { ++clicks; });
    // The bin starts closed, so this tap opens it and the next one shuts it.
    Tap();
    EXPECT_TRUE(bin->IsOpen());
    // Lets the opening clip finish; IsOpen changes with the tap itself, the animator state needs
    // the time.
    street.Seconds(0.4f);
    EXPECT_TRUE(LidIn("Open"));
    Tap();
    EXPECT_FALSE(bin->IsOpen());
    EXPECT_EQ(clicks, 2);

    FakeBinPlace place(*bin);
    place.Enter();
    // The second tap had shut the lid, so the place's call is the one that opens it.
    EXPECT_TRUE(place.opened);
    EXPECT_FALSE(bin->OpenIfNeeded()) << "already open";
    Tap();
    street.Seconds(0.3f);
    EXPECT_TRUE(bin->IsOpen()) << "the lid stays for the cat";
    EXPECT_TRUE(LidIn("CatInteraction"));
    Tap();
    // Just a few frames, because the fully closed state is left again after 1 s.
    street.Frames(3);
    EXPECT_TRUE(LidIn("CatInside"));
    street.Seconds(1.05f);
    EXPECT_TRUE(LidIn("Open")) << "open again 1 s after the full close";
    EXPECT_EQ(place.clicks, 2);
    // Two taps before the cat and two with it: the first listener hears all four, the place its
    // own two.
    EXPECT_EQ(clicks, 4);
    place.Leave();
}

TEST_F(TrashContainerTest, TrashFliesInThroughTheLidIsRegisteredWithItsKindAndLosesItsSavedPose) {
    struct Case {
        bool openBefore;
        const char* id;
    };
    // The cases run on one bin and inherit its lid. The first finds it closed and needs no tap,
    // the second taps it open, and the third finds it still open and taps it closed.
    for (const Case& c : {Case{false, "street/trash_01"}, Case{true, "street/trash_02"}, Case{false, ""}}) {
        SCOPED_TRACE(std::string(c.id) + (c.openBefore ? " open" : " closed"));
        if (bin->IsOpen() != c.openBefore) {
            Tap();
        }
        // Both records are emptied after the lid is set up, so what they hold later belongs to
        // this case.
        street.restore->processed.clear();
        PoseSpy::Destroyed().clear();
        StatableObject& trash = Prop(c.id, true, ObjectType::ToiletPaper, ObjectUpdateType::Often);
        street.Frame();
        EXPECT_TRUE(bin->IsInteractable(trash));
        bin->Interact(trash);
        EXPECT_TRUE(bin->IsOpen()) << "open for the flight";
        // Half a second in, the trash has reached the fly point but is not yet swallowed; the
        // interaction is still running, which the next steps rely on.
        street.Seconds(0.5f);
        EXPECT_NEAR(
            (trash.GetTransform().Position() - bin->GetTransform().Find("FlyPoint")->Position()).Magnitude(),
            0, 0.05f);
        // A tap or another item during the flight is ignored.
        const int before = static_cast<int>(street.restore->processed.size());
        bool heard = false;
        const engine::EventHandle handle = bin->TrashContainerClicked().Add([&heard] { heard = true; });
        Tap();
        StatableObject& other = Prop("street/other", true);
        street.Frame();
        bin->Interact(other);
        // The listener refers to a local of this loop pass, so it is removed before that local
        // ends.
        bin->TrashContainerClicked().Remove(handle);
        EXPECT_FALSE(heard);
        street.Seconds(0.3f);
        EXPECT_EQ(bin->IsOpen(), c.openBefore) << "closed again only when opened for it";
        EXPECT_FALSE(bin->InteractionInProgress());
        // Exactly one entry: the trash was destroyed with its flag set, and the second item
        // offered during the flight was not destroyed.
        EXPECT_EQ(PoseSpy::Destroyed(), std::vector<bool>{true}) << "the trash went with its pose dropped";
        if (*c.id) {
            ASSERT_EQ(street.restore->processed.size(), static_cast<std::size_t>(before) + 1);
            const ObjectsRestore::ObjectProcessingData& data = street.restore->processed.back();
            EXPECT_EQ(data.Id, c.id);
            EXPECT_EQ(data.objectType, ObjectType::ToiletPaper);
            EXPECT_EQ(data.UpdateType, ObjectUpdateType::Often);
        } else {
            EXPECT_TRUE(street.restore->processed.empty()) << "removed but not registered";
        }
        // This removal adds an entry of its own to the spy's list, which the next pass clears.
        engine::Object::Destroy(other.GetGameObject());
        street.Frame();
    }
}

TEST_F(TrashContainerTest, OtherPropsGetTheBinsEffectAndStay) {
    StatableObject& box = Prop("street/box", false);
    street.Frame();
    box.SetState(StateType::Wet);
    // The qualified call skips the bin's own override, so this compares its answer for a prop that
    // is not trash with the answer of the base class.
    EXPECT_EQ(bin->IsInteractable(box), bin->InteractableObject::IsInteractable(box));
    bin->Interact(box);
    // Longer than the 0.8 s in which the trash of the test above was gone, so a wrongly started
    // flight would have ended by now.
    street.Seconds(1);
    EXPECT_FALSE(bin->InteractionInProgress());
    EXPECT_TRUE(street.restore->processed.empty());
    EXPECT_TRUE(PoseSpy::Destroyed().empty()) << "not swallowed";
}

TEST_F(TrashContainerTest, NothingOfTheBinOrTheTrashIsTouchedOnceEitherIsGone) {
    // The trash destroyed on its way: not processed, and the bin is free again.
    StatableObject& trash = Prop("street/trash_01", true);
    street.Frame();
    bin->Interact(trash);
    // In the middle of the flight. With the 0.6 s that follow, 0.9 s pass in all, beyond the time
    // a whole flight takes.
    street.Seconds(0.3f);
    engine::Object::Destroy(trash.GetGameObject());
    street.Seconds(0.6f);
    EXPECT_TRUE(street.restore->processed.empty());
    EXPECT_FALSE(bin->InteractionInProgress());

    // The bin released with its location during a flight and during the full close's wait.
    StatableObject& flying = Prop("street/trash_02", true);
    street.Frame();
    bin->Interact(flying);
    // Sets up two pending waits at once, the flight and the reopening after the full close, so
    // that destroying the bin has to end both.
    bin->SetIsCatInside(true);
    bin->FullCloseAnimation();
    street.Seconds(0.3f);
    engine::Animator* lid = bin->GetTransform().Find("Lid")->GetGameObject().GetComponent<engine::Animator>();
    // The reference turns empty when the animator is destroyed, while the raw pointer would
    // dangle; after the removal just the reference is read.
    const engine::Ref<engine::Animator> lidRef(lid);
    engine::Object::Destroy(bin->GetGameObject());
    // Runs past both the rest of the flight and the 1 s wait of the full close.
    street.Seconds(1.5f);
    EXPECT_FALSE(lidRef);
    EXPECT_TRUE(street.restore->processed.empty());
    EXPECT_EQ(street.world.log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(flying.GetGameObject().ActiveSelf()) << "the item is left as it was";
}

TEST_F(TrashContainerTest, ThePendingOpenOfTheFullCloseIsNotSetOnceTheBinIsGone) {
    // Looked up once, while the bin exists; in the second pass the lid is still read after the bin
    // component is gone.
    engine::Animator* lid = bin->GetTransform().Find("Lid")->GetGameObject().GetComponent<engine::Animator>();
    // The surviving bin comes first because the second pass destroys it. The first pass proves
    // that the reopening would show up at this moment, so its absence in the second pass means
    // something.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "bin gone" : "bin there");
        if (destroyed) {
            bin->SetIsCatInside(true);
        }
        bin->OpenIfNeeded();
        street.Seconds(0.4f);
        bin->FullCloseAnimation();
        street.Seconds(0.3f);
        ASSERT_TRUE(lid->GetCurrentAnimatorStateInfo(0).IsName("CatInside"));
        if (destroyed) {
            engine::Object::Destroy(*bin);  // the component only: its lid stays to be looked at
        }
        // 1.3 s after the full close, past its wait of 1 s.
        street.Seconds(1.0f);
        EXPECT_EQ(lid->GetCurrentAnimatorStateInfo(0).IsName("Open"), !destroyed);
    }
}

}  // namespace
}  // namespace game::Locations::Street::Props
