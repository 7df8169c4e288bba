/*
 * Tests scene loading through whole frames: a load is queued, one frame runs, and the operation,
 * the scene queries and the probe log are then checked. The cases are a first load, a replacing
 * load, an unregistered name and a builder that throws. Object survival is checked by name lookup
 * and by Refs, which turn false once their object is destroyed.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Probe_test.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Probe;

class SceneManagerTest : public ::testing::Test {
protected:
    // Registration needs a current runtime, which the fixture's member already provides by the
    // time SetUp runs. The builder expects its scene to be active already, since that is how Level
    // lands in it without naming a scene.
    void SetUp() override {
        SceneManager::RegisterScene("Main", [this](Scene& scene) {
            EXPECT_EQ(&SceneManager::GetActiveScene(), &scene);
            GameObject::Create("Level").AddComponent<Probe>(log, "level");
        });
    }
    CallLog log;
    LogCapture capture;
    Runtime runtime;
};

TEST_F(SceneManagerTest, LoadsInSingleModeAtTheEndOfTheFrame) {
    EXPECT_TRUE(SceneManager::GetActiveScene().IsPersistent());
    EXPECT_EQ(SceneManager::GetGameScene(), nullptr);
    // No game scene exists yet, so the active scene is the project scene.
    GameObject& service = GameObject::Create("Services");  // in the project scene: survives loads
    service.AddComponent<Probe>(log, "service");
    std::string loaded;
    SceneManager::SceneLoaded().Add([&](Scene& s) { loaded = s.Name(); });

    SceneLoadOperation first = SceneManager::LoadScene("Main");
    int completions = 0;
    first.OnCompleted([&] { ++completions; });
    EXPECT_FALSE(first.IsDone());
    log.Clear();
    runtime.Frame(0.02f);
    ASSERT_TRUE(first.Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loaded, "Main");
    EXPECT_EQ(first.GetScene(), SceneManager::GetGameScene());
    EXPECT_EQ(&SceneManager::GetActiveScene(), SceneManager::GetGameScene());
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(&SceneManager::GetSceneAt(0), &SceneManager::GetProjectScene());
    // The load runs after the frame's passes, so the level probe wakes and is enabled but gets no
    // Start or Update in this frame.
    EXPECT_EQ(
        log.Take(),
        "service.Start service.FixedUpdate service.Update service.LateUpdate level.Awake level.OnEnable");
    first.OnCompleted([&] { ++completions; });  // after completion: at once
    EXPECT_EQ(completions, 2);

    Ref<GameObject> oldLevel(GameObject::Find("Level"));
    GameObject& keep = GameObject::Create("Keep");  // in Main, but marked persistent
    SceneManager::DontDestroyOnLoad(keep);
    // Stays in the game scene, unlike Keep, so the next load must destroy it.
    GameObject& drop = GameObject::Create("Drop");
    Ref<GameObject> dropRef(drop);
    // Lets the first level start and run for a frame, so the second load replaces a scene in use.
    runtime.Frame(0.02f);
    log.Clear();

    SceneLoadOperation second = SceneManager::LoadScene("Main");
    runtime.Frame(0.02f);
    EXPECT_TRUE(second.Succeeded());
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(dropRef);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_NE(GameObject::Find("Services"), nullptr);
    EXPECT_NE(GameObject::Find("Level"), nullptr);  // the new one
    // Only a part of the log is matched, because the frame's ordinary callbacks come before it.
    // The old level must be fully destroyed before the new one wakes.
    EXPECT_NE(log.Join().find("level.OnDisable level.OnDestroy level.Awake level.OnEnable"),
              std::string::npos);
}

// The failure shows both in the operation's error and in the log, and no game scene is created for
// the unknown name.
TEST_F(SceneManagerTest, UnknownSceneFailsWithoutChangingScenes) {
    SceneLoadOperation op = SceneManager::LoadScene("Nowhere");
    runtime.Frame(0.02f);
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Succeeded());
    EXPECT_NE(op.Error().find("Nowhere"), std::string::npos);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetGameScene(), nullptr);
    EXPECT_FALSE(SceneManager::IsSceneRegistered("Nowhere"));
    EXPECT_TRUE(SceneManager::IsSceneRegistered("Main"));
}

TEST_F(SceneManagerTest, BuilderErrorIsReportedAndTheSceneStays) {
    SceneManager::RegisterScene("Broken", [](Scene&) {
        GameObject::Create("Half");
        throw std::runtime_error("bad template");
    });
    SceneLoadOperation op = SceneManager::LoadScene("Broken");
    runtime.Frame(0.02f);
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Succeeded());
    EXPECT_NE(op.Error().find("bad template"), std::string::npos);
    // A failed build isn't rolled back: the operation reports the error, yet the new scene stays
    // loaded with the objects made before the throw.
    ASSERT_NE(SceneManager::GetGameScene(), nullptr);
    EXPECT_EQ(SceneManager::GetGameScene()->Name(), "Broken");
    EXPECT_NE(GameObject::Find("Half"), nullptr);
}

}  // namespace
}  // namespace engine
