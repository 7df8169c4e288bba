/*
 * Checks the wardrobe rules through a real container with saving kept in memory, and the catalogue
 * lookups on a repository built alone. Wardrobe joins the installer, the services and a journal of
 * loader events, so a test can compare the exact order of what the cat is told. Passing one
 * wardrobe's store to another plays a restart of the game.
 */
#include "game/Monetisation/Customization/CustomizationService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Monetisation/Customization/CustomizationItem.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"

namespace game::Customization {
namespace {

using Item = CustomizationItemType;
using Slot = CustomizationType;

// Three slots with two, one and one items. BODY has no model and Panama is in no slot, which the
// tests of misses rely on.
std::shared_ptr<CustomizationItemConfig> Catalogue() {
    auto config = std::make_shared<CustomizationItemConfig>();
    config->CustomizationItemModel = {
        {Slot::HEAD,
         {{Item::Beret, "beret", CustomizationAccessType::HARD, CustomizationHeaderType::DEFAULT, 20},
          {Item::Cap, "cap", CustomizationAccessType::SOFT, CustomizationHeaderType::DEFAULT, 150}}},
        {Slot::GLASS,
         {{Item::HippieGlasses, "glasses", CustomizationAccessType::SOFT, CustomizationHeaderType::DEFAULT,
           90}}},
        {Slot::SHOES,
         {{Item::AstroBoots, "boots", CustomizationAccessType::SUBSCRIPTION,
           CustomizationHeaderType::EXCLUSIVE, 0}}}};
    return config;
}

// The customisation services over a store in memory, with the cat's item events journaled.
struct Wardrobe {
    // The store is shared and can be handed in, so a second wardrobe reads what the first one
    // saved.
    explicit Wardrobe(std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> store =
                          std::make_shared<Core::Services::Saving::Testing::MemorySaving>())
        : saving(std::move(store)) {
        // Bound before Start, because the customisation service asks for its save package as soon
        // as it is initialised.
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container->Install<CustomizationItemInstaller>(Catalogue());
        container->Start();
        service = container->Resolve<ICustomizationService>();
        auto loader = container->Resolve<ICustomizationItemLoaderService>();
        // The handlers hold this, so a wardrobe must stay where it was built.
        loader->ItemLoaded().Add([this](Item item) { events.push_back("loaded " + ToString(item)); });
        loader->ItemUnloaded().Add([this](Item item) { events.push_back("unloaded " + ToString(item)); });
    }
    // Disposed while the journal still exists, as members are destroyed only after this body.
    ~Wardrobe() { container->Dispose(); }

    // A world item of `item`.
    CustomizationItem& Prop(Item item) {
        engine::GameObject& object = engine::GameObject::Create(ToString(item));
        auto& prop = object.AddComponent<CustomizationItem>();
        // The kind is a private field without a setter, so it is filled through the JSON codec by
        // its member name.
        engine::JsonCodec::FromJson(engine::JsonValue::Parse("{\"_itemType\": \"" + ToString(item) + "\"}"),
                                    prop);
        return prop;
    }

    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving;
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<ICustomizationService> service;
    std::vector<std::string> events;
};

TEST(CustomizationServiceTest, PuttingOnAndTakingOffTellTheCatOnlyWhatChanges) {
    engine::Runtime runtime;
    struct Case {
        const char* name;
        std::function<void(Wardrobe&)> before;
        std::function<void(Wardrobe&)> act;
        std::vector<std::string> events;
        // Worn and current are checked apart, because putting an item on by kind changes only the
        // first.
        Item wornHead;
        Item currentHead;
        FoundItemsList found;
    };
    // In the first case the beret is worn by kind, which does not make it found. Dropping the cap
    // empties HEAD, giving unloaded Beret, then wears the cap, giving loaded Cap, so the found
    // list holds only Cap. In the third case the cap is already worn, so the second call returns
    // before any event and current stays None.
    const std::vector<Case> cases = {
        {"a cap from the world dropped on a beret",
         [](Wardrobe& t) { t.service->PutOn(Item::Beret); },
         [](Wardrobe& t) { t.service->PutOn(t.Prop(Item::Cap)); },
         {"unloaded Beret", "loaded Cap"},
         Item::Cap,
         Item::Cap,
         {Item::Cap}},
        {"a cap found before dropped on the cat is listed twice",
         [](Wardrobe& t) { t.service->AddCustomizationItem(Item::Cap); },
         [](Wardrobe& t) { t.service->PutOn(t.Prop(Item::Cap)); },
         {"loaded Cap"},
         Item::Cap,
         Item::Cap,
         {Item::Cap, Item::Cap}},
        {"the worn item put on again by kind",
         [](Wardrobe& t) { t.service->PutOn(Item::Cap); },
         [](Wardrobe& t) { t.service->PutOn(Item::Cap); },
         {},
         Item::Cap,
         Item::None,
         {}},
        {"the worn item dropped on the cat again",
         [](Wardrobe& t) { t.service->PutOn(Item::Cap); },
         [](Wardrobe& t) { t.service->PutOn(t.Prop(Item::Cap)); },
         {"unloaded Cap", "loaded Cap"},
         Item::Cap,
         Item::Cap,
         {Item::Cap}},
        {"bare feet taken off",
         [](Wardrobe&) {},
         [](Wardrobe& t) { t.service->TakeOff(Slot::SHOES); },
         {},
         Item::None,
         Item::None,
         {}},
        {"a granted item found twice",
         [](Wardrobe& t) { t.service->AddCustomizationItem(Item::AstroBoots); },
         [](Wardrobe& t) { t.service->AddCustomizationItem(Item::AstroBoots); },
         {},
         Item::None,
         Item::None,
         {Item::AstroBoots, Item::AstroBoots}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wardrobe fresh;
        fresh.events.clear();
        c.before(fresh);
        // Drops what the preparation raised, so that only the events of the act are compared;
        // without this the first case would also list loaded Beret.
        fresh.events.clear();
        c.act(fresh);
        EXPECT_EQ(fresh.events, c.events);
        EXPECT_EQ(fresh.service->GetItemTypeWornProps(Slot::HEAD), c.wornHead);
        EXPECT_EQ(fresh.service->GetItemTypeCurrentProps(Slot::HEAD), c.currentHead);
        EXPECT_EQ(fresh.service->FoundCustomizationItems(), c.found);
        // Passes over the loop when the case expects nothing found; a duplicate is simply asked
        // for twice.
        for (Item item : c.found) {
            EXPECT_TRUE(fresh.service->CheckFoundCustomizationItem(item));
        }
    }
}

// Follows two world items, one worn and one only collected, then opens a second wardrobe on the
// same store. The found list must return, while worn and current start empty.
TEST(CustomizationServiceTest, AWorldItemGoesWhenWornOrFoundAndARestartKeepsOnlyTheFoundList) {
    engine::Runtime runtime;
    Wardrobe wardrobe;
    auto& service = wardrobe.service;
    auto Prop = [&wardrobe](Item item) -> CustomizationItem& { return wardrobe.Prop(item); };
    // These references let the test ask whether an object is still alive without keeping a plain
    // pointer to one that is gone.
    engine::Ref<engine::GameObject> worn(Prop(Item::Cap).GetGameObject());
    engine::Ref<engine::GameObject> found(Prop(Item::HippieGlasses).GetGameObject());
    service->PutOn(*worn->GetComponent<CustomizationItem>());
    service->AddFoundCustomizationItem(*found->GetComponent<CustomizationItem>());
    // A frame is run before the check, so that destruction asked for above has been carried out.
    runtime.Frame(0.02f);
    EXPECT_FALSE(worn.IsAlive());
    EXPECT_FALSE(found.IsAlive());
    service->SaveWornCustomizationItem(Slot::GLASS, Item::None);
    EXPECT_EQ(service->GetItemTypeCurrentProps(Slot::GLASS), Item::None);
    // The lookup above would answer None for a missing entry too, so the map is counted to prove
    // that one was stored.
    EXPECT_EQ(service->CurrentCustomizationItems().count(Slot::GLASS), 1u) << "None is an entry";

    // The same store, a new run.
    Wardrobe next(wardrobe.saving);
    auto& again = next.service;
    // Cap comes first because it was put on before the glasses were collected; both ways of
    // finding append to the same list.
    EXPECT_EQ(again->FoundCustomizationItems(), (FoundItemsList{Item::Cap, Item::HippieGlasses}));
    // HEAD wore Cap in the first run and GLASS had None stored, and neither may show up here.
    // Slots without a model in the catalogue are asked as well.
    for (Slot slot : {Slot::HEAD, Slot::GLASS, Slot::BODY, Slot::HANDS, Slot::LEGS, Slot::SHOES}) {
        EXPECT_EQ(again->GetItemTypeWornProps(slot), Item::None);
        EXPECT_EQ(again->GetItemTypeCurrentProps(slot), Item::None);
    }
}

TEST(CustomizationItemRepositoryTest, LookupsAnswerTheFirstMatchAndMissesTheirDefaultsWithAnError) {
    // Given the catalogue directly, so no container or saving is needed for plain lookups.
    CustomizationItemRepository repository = engine::ConstructWith<CustomizationItemRepository>(Catalogue());
    EXPECT_EQ(repository.GetCustomizationType(Item::HippieGlasses), Slot::GLASS);
    EXPECT_EQ(repository.GetCustomizationAccessType(Item::AstroBoots), CustomizationAccessType::SUBSCRIPTION);
    EXPECT_EQ(repository.GetCustomizationSprite(Item::Cap), "cap");
    EXPECT_EQ(repository.GetPriceCustomizationItem(Item::Beret), 20);
    ASSERT_NE(repository.GetCustomizationItemsData(Slot::HEAD), nullptr);
    EXPECT_EQ(repository.GetCustomizationItemsData(Slot::HEAD)->size(), 2u);

    // Starts after the successful lookups, so the counts below cover the misses alone.
    engine::LogCapture log;
    EXPECT_EQ(repository.GetCustomizationItemsData(Slot::BODY), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "a slot without a model is no error";
    EXPECT_EQ(repository.GetCustomizationType(Item::Panama), Slot::NONE);
    EXPECT_EQ(repository.GetCustomizationAccessType(Item::Panama), CustomizationAccessType::DEFAULT);
    EXPECT_EQ(repository.GetCustomizationSprite(Item::Panama), "");
    EXPECT_EQ(repository.GetPriceCustomizationItem(Item::Panama), 0);
    // Each of the four item lookups runs its own search and logs its own miss, while the slot
    // lookup adds none: 4 in all.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Customization item does not match the config"));
}

}  // namespace
}  // namespace game::Customization
