// The cat template as editor data: its bodies, markers and effects, and a picture of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Care/Properties/PropertyVisualizer.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

// Walks the rigidbodies under the cat and checks that each one, apart from the drag body, can be
// recognised as a part of the cat: it needs a BodyPart marker and the cat's layer. A new body in
// the template without either of these fails here with its name in the message.
TEST(CatTemplateTest, EveryColliderBodyCarriesABodyPartAndAllSixPartsAreThere) {
    Testing::CatTestScene scene;
    std::set<BodyPartType> parts;
    for (engine::Rigidbody* body : scene.cat->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // The drag body is a helper without a part of its own, so the marker rule does not apply
        // to it.
        if (body == &scene.cat->DragRigidbody()) {
            continue;
        }
        const BodyPart* marker = body->GetComponent<BodyPart>();
        // Fatal on purpose, since the marker is dereferenced below.
        ASSERT_NE(marker, nullptr) << body->Name();
        EXPECT_EQ(body->GetGameObject().Layer(), scene.cat->CatLayer()) << body->Name();
        parts.insert(marker->PartType());
    }
    // The set drops repeats, so bodies that share a part count once and a missing part cannot be
    // hidden by a duplicate.
    EXPECT_EQ(parts.size(), 6u);
    EXPECT_EQ(scene.cat->Puppet().Muscles().size(), 7u);
    EXPECT_EQ(scene.cat->Puppet().RootBody()->GetTransform().Position(), scene.RootBody());
    EXPECT_EQ(scene.cat->FeetColliders().size(), 2u);
    EXPECT_NE(scene.cat->DrinkPoint(), nullptr);
    for (engine::ParticleSystem* effect :
         {scene.cat->Pee(), scene.cat->PoisoningParticleSystem(),
          scene.cat->ApplyCustomizationParticleSystem(), scene.cat->FallingParticleSystem(),
          scene.cat->DustVFX(), scene.cat->SleepingParticleSystem()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->IsPlaying()) << effect->Name();
    }
    EXPECT_NE(scene.cat->CatCollider().GetGameObject().Layer(), scene.cat->CatLayer())
        << "the main collider is not picked as a body part";
}

// Switches the visualizers off one at a time. This catches a template where a visualizer sits on
// the cat's own object, or where one is nested under another, because switching it off would then
// take more than itself away.
TEST(CatTemplateTest, ANeedVisualizerSwitchedOffLeavesTheRestOfTheCatOn) {
    Testing::CatTestScene scene;
    const auto visualizers = scene.cat->GetComponentsInChildren<Properties::PropertyVisualizer>(true);
    ASSERT_EQ(visualizers.size(), 6u);
    for (Properties::PropertyVisualizer* visualizer : visualizers) {
        SCOPED_TRACE(engine::EnumToString(visualizer->PropertyType()));
        Properties::PropertyVisualizer::SetActivity(engine::Ref<Properties::PropertyVisualizer>(visualizer),
                                                    false);
        EXPECT_TRUE(scene.cat->GetGameObject().ActiveInHierarchy()) << "the cat stays";
        for (Properties::PropertyVisualizer* other : visualizers) {
            EXPECT_EQ(other->GetGameObject().ActiveInHierarchy(), other == visualizer ? false : true);
        }
        // Switched on again so that the next pass starts with all six active.
        Properties::PropertyVisualizer::SetActivity(engine::Ref<Properties::PropertyVisualizer>(visualizer),
                                                    true);
    }
}

// Draws the idle cat offscreen and keeps the picture as cat_screenshot.png in the temporary folder.
TEST(CatTemplateTest, TheCatIsDrawnInItsColours) {
    engine::HeadlessPlatformSettings settings;
    settings.Width = 360;
    settings.Height = 480;
    settings.Graphics = true;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // The try block covers the platform's construction alone: a machine without offscreen graphics
    // skips the test, while a later error still fails it.
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    Testing::CatTestScene scene;
    engine::PlatformDriver driver(scene.runtime, *platform);
    for (int i = 0; i < 40; ++i) {
        driver.RunFrame();
    }
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "cat_screenshot.png");

    const engine::Camera& camera = *scene.stage.Camera;
    auto colourAt = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        // Screen y grows upwards but image rows count from the top, so y is flipped: in a picture
        // 480 high, y 0 reads row 479 and y 479 reads row 0.
        const std::uint32_t pixel =
            image.PixelAt(static_cast<int>(p.x), image.Height() - 1 - static_cast<int>(p.y));
        // Red sits in the top byte, then green, then blue; the lowest byte is dropped. A pixel of
        // 0xFF804000 gives 255, 128, 64.
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    // Samples a point beside, above and in front of the head's position, so that the ray from the
    // camera meets fur and not the middle of the face.
    const engine::Vector3 headFront =
        scene.cat->GetTransform().Find("Ragdoll/Head")->Position() + engine::Vector3(0.12f, 0.1f, -0.16f);
    const auto fur = colourAt(headFront);
    // Compares channels with each other instead of with fixed values, which leaves room for
    // lighting. A colour of 200, 150, 100 passes, as 200 > 180 and 150 > 120.
    EXPECT_GT(fur[0], fur[1] + 30) << "orange fur";
    EXPECT_GT(fur[1], fur[2] + 20) << "orange fur";
    const auto sky = colourAt(engine::Vector3(0, 2.6f, 2.0f));
    EXPECT_GT(sky[2], sky[0]) << "the wall behind is not orange";
}

}  // namespace
}  // namespace game::Cat
