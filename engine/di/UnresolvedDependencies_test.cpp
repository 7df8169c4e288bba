/*
 * Checks which failed requests a live collector records, and how it describes them. Small classes
 * with Uses lists are made or injected by containers that lack a binding for Missing, and the
 * tests then read the dependency, the chain of classes and the object path of each miss.
 */
#include "engine/di/UnresolvedDependencies.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"

namespace engine {
namespace {

struct Bound {
    ENGINE_TYPE_NAME(Bound)
};
struct Missing {
    ENGINE_TYPE_NAME(Missing)
};

class WithOptional : public Uses<Bound, Optional<Id<Missing, "icon">>> {
    ENGINE_TYPE_NAME(WithOptional)
};

class Outer : public Uses<WithOptional> {
    ENGINE_TYPE_NAME(Outer)
};

// A component with a required dependency, so it can fail both when instantiated directly and when
// injected on an object.
class Needy : public Uses<Missing>, public Component {
    ENGINE_COMPONENT(Needy)
public:
    void Construct() {}
};
ENGINE_REGISTER_COMPONENT(Needy);

TEST(UnresolvedDependenciesTest, NotesEachUsesEntryNoContainerAnswered) {
    DiContainer parent;
    parent.Bind<Bound>().AsSingle();
    auto container = parent.CreateChild();
    container->Bind<WithOptional>().AsSingle();
    { UnresolvedDependencies outside; }
    UnresolvedDependencies unresolved;
    EXPECT_NE(container->Instantiate<Outer>(), nullptr) << "an optional entry arrives empty";
    EXPECT_EQ(container->TryResolve<Missing>(), nullptr) << "a question asked in code is not a Uses entry";
    EXPECT_THROW(container->Instantiate<Needy>(), DiError);

    // Misses are kept in request order: the optional entry first, then the required one whose
    // request threw.
    ASSERT_EQ(unresolved.Misses().size(), 2u) << unresolved.Text();
    const UnresolvedDependencies::Miss& optional = unresolved.Misses()[0];
    EXPECT_EQ(optional.dependency, "Missing (id \"icon\")");
    // Outer's own dependency is bound; the miss arises one level deeper, while WithOptional is
    // made for it.
    EXPECT_EQ(optional.neededBy, "Outer -> WithOptional");
    EXPECT_TRUE(optional.optional);
    EXPECT_EQ(optional.object, "");
    EXPECT_EQ(unresolved.Misses()[1].neededBy, "Needy");
    EXPECT_FALSE(unresolved.Misses()[1].optional);
}

TEST(UnresolvedDependenciesTest, NamesTheObjectWhoseComponentWasInjected) {
    Runtime runtime;
    GameObject& root = GameObject::Create("Street");
    GameObject& prop = GameObject::Create("Mailbox");
    // The component sits on the child while the root is injected, so the path must name both
    // objects.
    prop.GetTransform().SetParent(&root.GetTransform());
    prop.AddComponent<Needy>();
    DiContainer container;
    UnresolvedDependencies unresolved;
    EXPECT_THROW(container.InjectGameObject(root), DiError);
    ASSERT_EQ(unresolved.Misses().size(), 1u);
    EXPECT_EQ(unresolved.Misses()[0].object, "Street/Mailbox");
    EXPECT_EQ(unresolved.Text(), "\n  Missing, needed by Needy on Street/Mailbox");
}

}  // namespace
}  // namespace engine
