/*
 * Exercises registration by macro before main, creation by name, and the refusal of a name shared
 * by two classes. Shelf and Metronome register statically, while the two Lamp classes register
 * only inside the last test. A static clash between them would make the first test's
 * CheckUniqueNames throw.
 */
#include "engine/core/ComponentRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace first {
class Lamp : public Component {
    ENGINE_COMPONENT(Lamp)
public:
    int power = 1;
};
}  // namespace first

namespace second {
class Lamp : public Component {
    ENGINE_COMPONENT(Lamp)
};
}  // namespace second

class Shelf : public Component {
    ENGINE_COMPONENT(Shelf)
};

// Overrides Update so that the number of frame calls reaching it can be counted.
class Metronome : public Component {
    ENGINE_COMPONENT(Metronome)
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Shelf);
ENGINE_REGISTER_COMPONENT(engine::Metronome);

namespace engine {
namespace {

TEST(ComponentRegistry, ADeclarationBesideTheClassRegistersItBeforeMain) {
    EXPECT_TRUE(ComponentRegistry::Contains("Shelf"));
    Runtime runtime;
    std::unique_ptr<Component> shelf = ComponentRegistry::Create("Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_NE(dynamic_cast<Shelf*>(shelf.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("Nothing"), nullptr);
    // The name is found with an equal type_info, so Register returns before noting a conflict.
    ComponentRegistry::Register<Shelf>();  // the same class again changes nothing
    EXPECT_NO_THROW(ComponentRegistry::CheckUniqueNames());
}

TEST(ComponentRegistry, AComponentMadeByNameGetsTheFramePassesItsClassOverrides) {
    Runtime runtime;
    GameObject& go = GameObject::Create("go");
    go.AddComponent(ComponentRegistry::Create("Shelf"));
    // The registered factory sets _passes from the concrete class. Here the component is held only
    // as a Component pointer, so the ticks show that this information survived creation by name.
    auto& metronome = static_cast<Metronome&>(go.AddComponent(ComponentRegistry::Create("Metronome")));
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(metronome.ticks, 2);
}

TEST(ComponentRegistry, TwoClassesUnderOneNameAreRefusedNamingBoth) {
    ComponentRegistry::Register<first::Lamp>();
    // This call does not throw; it stores the conflict text that CheckUniqueNames raises below.
    ComponentRegistry::Register<second::Lamp>();
    try {
        ComponentRegistry::CheckUniqueNames();
        FAIL() << "the second Lamp was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("\"Lamp\""));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("engine::first::Lamp"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("engine::second::Lamp"));
    }
    // The name stays with the first class.
    Runtime runtime;
    // The refused registration left the map entry alone, so the factory still builds first::Lamp
    // even after the conflict was reported.
    std::unique_ptr<Component> lamp = ComponentRegistry::Create("Lamp");
    EXPECT_NE(dynamic_cast<first::Lamp*>(lamp.get()), nullptr);
}

}  // namespace
}  // namespace engine
