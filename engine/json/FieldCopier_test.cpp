/*
 * Checks through a real Instantiate call that a component's listed fields are copied deeply and
 * that its references follow the clone. The component combines a list of polymorphic pointers, an
 * ordered dictionary of optionals and two object references, so one copy passes through the
 * container, pointer and reference branches of FieldCopier.
 */
#include "engine/json/FieldCopier.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/json/FieldVisitor.h"

namespace engine::copier_test {

class IEffect {
public:
    ENGINE_TYPE_NAME(IEffect)
    virtual ~IEffect() = default;
    // Pure virtual, so an IEffect cannot be made anew and the copy has to reach Glow through its
    // registration.
    virtual void Fields(FieldVisitor& v) = 0;
};

class Glow : public IEffect {
public:
    ENGINE_TYPE_NAME(Glow)
    float Strength = 0;
    ENGINE_FIELDS(Glow);
};

void Glow::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Strength));
}
ENGINE_REGISTER_DERIVED(Glow, IEffect);

class Lamp : public Component {
    ENGINE_COMPONENT(Lamp)
public:
    std::vector<std::shared_ptr<IEffect>> _effects;
    tsl::ordered_map<std::string, std::optional<int>> _levels;
    Ref<GameObject> _bulb;
    Ref<GameObject> _outside;
    // Left out of OwnFields, so the clone is expected to keep the initial 0 and not the 7 set
    // below.
    int _notSerialized = 0;
    ENGINE_FIELDS(Lamp);
};

void Lamp::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_effects));
    v(ENGINE_FIELD(_levels));
    v(ENGINE_FIELD(_bulb));
    v(ENGINE_FIELD(_outside));
}

TEST(FieldCopier, InstantiateCopiesFieldsDeeplyAndRemapsReferencesIntoTheCopy) {
    Runtime runtime;
    ComponentRegistry::Register<Lamp>();
    GameObject& outside = GameObject::Create("Outside");
    GameObject& original = GameObject::Create("Lamp");
    // A child of the original, so it is cloned along with it, unlike "Outside".
    GameObject& bulb = GameObject::Create("Bulb", &original.GetTransform());
    Lamp& lamp = original.AddComponent<Lamp>();
    auto glow = std::make_shared<Glow>();
    glow->Strength = 0.5f;
    lamp._effects = {glow, nullptr};
    // "b" goes in before "a", so a copy that sorted its keys would be noticed.
    lamp._levels = {{"b", 2}, {"a", std::nullopt}};
    lamp._bulb = &bulb;
    lamp._outside = &outside;
    lamp._notSerialized = 7;

    GameObject& copy = Instantiate(original);
    Lamp* copied = copy.GetComponent<Lamp>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->_effects.size(), 2u);
    auto* copiedGlow = dynamic_cast<Glow*>(copied->_effects[0].get());
    ASSERT_NE(copiedGlow, nullptr);
    EXPECT_NE(copiedGlow, glow.get());  // a new object, not shared with the original
    EXPECT_EQ(copiedGlow->Strength, 0.5f);
    EXPECT_EQ(copied->_effects[1], nullptr);
    EXPECT_EQ(copied->_levels, lamp._levels);
    EXPECT_EQ(copied->_levels.begin()->first, "b");
    EXPECT_EQ(copied->_bulb.Get(), &copy.GetTransform().GetChild(0).GetGameObject());
    EXPECT_EQ(copied->_outside.Get(), &outside);
    EXPECT_EQ(copied->_notSerialized, 0);
}

}  // namespace engine::copier_test
