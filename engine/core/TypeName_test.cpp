/*
 * Checks that declared names are usable at compile time, at run time through a base reference, and
 * inside TypeKey map keys.
 */
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/TypeKey.h"

namespace game_side {
class SavingService {
    ENGINE_TYPE_NAME(SavingService)
};
class Cat final : public engine::Component {
public:
    ENGINE_COMPONENT(Cat)
};
}  // namespace game_side

// Has to be at global scope, because a template of namespace engine cannot be specialised from
// inside an unrelated namespace.
ENGINE_REGISTER_TYPE_NAME(std::string, "String");

namespace engine {
namespace {

TEST(TypeName, DeclaredOncePerClass) {
    static_assert(TypeName<game_side::SavingService>() == "SavingService");
    static_assert(TypeName<std::string>() == "String");
    static_assert(!HasTypeName<int>);
    game_side::Cat cat;
    const Component& asBase = cat;
    EXPECT_EQ(asBase.GetTypeName(), "Cat");  // the run-time name follows the dynamic class

    // Hashing and equality use only the type index; the name just travels with the key.
    std::unordered_map<TypeKey, int> byClass;
    byClass[TypeKey::Of<game_side::Cat>()] = 1;
    byClass[TypeKey::Of<game_side::SavingService>()] = 2;
    EXPECT_EQ(byClass.at(TypeKey::Of<game_side::Cat>()), 1);
    EXPECT_EQ(TypeKey::Of<game_side::Cat>().name, "Cat");
}

}  // namespace
}  // namespace engine
