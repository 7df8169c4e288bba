/*
 * Drives animators through a real Runtime, frame by frame, and checks which state they are in,
 * which events fired and where the bones ended up. Most tests share one cat: a fixture parses a
 * small controller, gives the cat an event receiver and an Animator, then each test sets
 * parameters, runs frames and reads the results. Parameter changes take effect in the next frame,
 * while Play and a controller swap show at once. The later tests build their own objects to cover
 * blending, JSON errors and loading from disk.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonError.h"

namespace engine {
namespace {

constexpr float FRAME = 0.125f;  // exact in binary: no drift in the expected frames

// Idle lasts 8 frames of 0.125 s and Jump 4, so the expected frame numbers below follow from these
// lengths; changing one shifts them. Trick, Hit and Spawn have no transitions of their own, so a
// test that reaches one stays there unless the any-state transition fires. Spawn is no
// transition's target and is entered only through Play.
const char* const CAT_CONTROLLER = R"({
  "name": "Cat",
  "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "Move", "type": "Bool"},
                 {"name": "Speed", "type": "Float"}, {"name": "Trick", "type": "Int"}],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnStep"}]},
    {"name": "Jump", "length": 0.5,
     "events": [{"time": 0.0, "function": "OnTurnInStart"}, {"time": 0.3, "function": "LowJumpEnded", "float": 2}],
     "curves": [{"path": "Head", "property": "localPosition.y", "keys": [[0, 1], [0.5, 2]]}]},
    {"name": "Walk", "length": 1.0, "loop": true},
    {"name": "Land", "length": 0.2}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
        {"to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}]}]},
      {"name": "Jump", "clip": "Jump", "transitions": [{"to": "Land", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Walk", "clip": "Walk", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]},
        {"to": "Trick", "conditions": [{"parameter": "Trick", "mode": "Equals", "threshold": 2}]}]},
      {"name": "Land", "clip": "Land", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Trick", "clip": "Land"},
      {"name": "Hit", "clip": "Land"},
      {"name": "Spawn", "clip": "Jump"}],
    "anyState": [{"to": "Hit", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 5}]}]}]
})";

// Receives the cat's animation events and notes the frame of each.
class CatEvents : public Component {
public:
    ENGINE_COMPONENT(CatEvents)
    void OnTurnInStart() { calls.push_back("OnTurnInStart@" + std::to_string(Time::FrameCount())); }
    // The argument comes from the event's "float" value in the clip, 2 in the shared controller.
    void LowJumpEnded(float value) {
        calls.push_back("LowJumpEnded@" + std::to_string(Time::FrameCount()));
        argument = value;
    }
    void OnStep() {
        // The call is noted before the throw, so a failing handler still leaves its entry.
        calls.push_back("OnStep@" + std::to_string(Time::FrameCount()));
        if (throwOnStep)
            throw std::runtime_error("step failed");
    }
    std::vector<std::string> calls;
    float argument = 0.0f;
    bool throwOnStep = false;
};

class AnimatorTest : public ::testing::Test {
protected:
    // The event registry is shared by all tests, so it is emptied before the handlers are
    // registered and again in the destructor. The child must be called "Head" because the Jump
    // clip's curve finds its bone by that path.
    AnimatorTest() {
        AnimationEventRegistry::Clear();
        AnimationEventRegistry::Register("OnTurnInStart", &CatEvents::OnTurnInStart);
        AnimationEventRegistry::Register("LowJumpEnded", &CatEvents::LowJumpEnded);
        AnimationEventRegistry::Register("OnStep", &CatEvents::OnStep);
        controller = AnimatorController::Parse(CAT_CONTROLLER);
        GameObject& cat = GameObject::Create("Cat");
        head = &GameObject::Create("Head", &cat.GetTransform()).GetTransform();
        events = &cat.AddComponent<CatEvents>();
        animator = &cat.AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    ~AnimatorTest() override { AnimationEventRegistry::Clear(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(FRAME);
    }
    // Looks at layer 0 between frames, so it reports the state left by the last frame, Play or
    // controller swap.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Declared first so that it exists before the constructor body creates game objects, and is
    // destroyed after the other members. The raw pointers below are borrowed; the fixture never
    // deletes them.
    Runtime runtime;
    std::shared_ptr<AnimatorController> controller;
    Transform* head = nullptr;
    CatEvents* events = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithShortAndFullNameHashes) {
    // No frame has run yet: assigning the controller is enough to enter the default state.
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_NE(info.shortNameHash, info.fullPathHash);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    // CRC-32 of the name.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
    // The controller has one layer, so index 3 is out of range and gives an empty info instead of
    // an error.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).shortNameHash, 0);
}

TEST_F(AnimatorTest, TriggerThenClipEndTransitionsFireEventsOnTheirFrames) {
    Frames(1);  // frame 1: idle
    animator->SetTrigger("Jump");
    std::vector<std::string> states;
    for (int frame = 2; frame <= 9; ++frame) {
        Frames(1);
        states.push_back(In("Jump") ? "Jump" : In("Land") ? "Land" : In("Idle") ? "Idle" : "?");
    }
    // Jump starts in frame 2 and ends at 0.5 s (frame 5); Land, 0.2 s long, ends in frame 7.
    EXPECT_EQ(states,
              (std::vector<std::string>{"Jump", "Jump", "Jump", "Land", "Land", "Idle", "Idle", "Idle"}));
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnTurnInStart@2", "LowJumpEnded@4"}));
    EXPECT_FLOAT_EQ(events->argument, 2.0f);
    EXPECT_FALSE(animator->GetBool("Jump"));  // consumed
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoop) {
    Frames(20);  // 2.5 s of idle: OnStep at 0.5, 1.5, 2.5
    // A loop takes 8 frames and the event lies half way, at frame 4, so it returns at 12 and 20.
    // Normalised time keeps counting across loops instead of wrapping to 0.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnStep@4", "OnStep@12", "OnStep@20"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
    animator->SetBool("Move", true);
    Frames(1);
    ASSERT_TRUE(In("Walk"));
    animator->SetTrigger("Jump");  // nothing in Walk tests it
    Frames(3);
    EXPECT_TRUE(In("Walk"));
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->SetBool("Move", false);
    // One frame takes one transition: the cat reaches Idle here and needs another frame before the
    // waiting trigger moves it to Jump.
    Frames(1);
    EXPECT_TRUE(In("Idle"));
    Frames(1);
    EXPECT_TRUE(In("Jump"));  // the stale trigger fires now

    // ResetTrigger prevents it.
    Frames(10);
    ASSERT_TRUE(In("Idle"));
    animator->SetBool("Move", true);
    Frames(1);
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    animator->SetBool("Move", false);
    Frames(3);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, BoolIntAndFloatConditionsAndAnyState) {
    // Parameters can be set by hash as well as by name.
    animator->SetBool(Animator::StringToHash("Move"), true);
    Frames(1);
    EXPECT_TRUE(In("Walk"));
    // The condition is Equals 2, so 1 must leave the cat in Walk.
    animator->SetInteger("Trick", 1);
    Frames(1);
    EXPECT_TRUE(In("Walk"));
    animator->SetInteger("Trick", 2);
    Frames(1);
    EXPECT_TRUE(In("Trick"));
    EXPECT_EQ(animator->GetInteger("Trick"), 2);
    // Trick has no transitions, so only the any-state one, which needs Speed above 5, can lead to
    // Hit.
    animator->SetFloat("Speed", 6.0f);
    Frames(1);
    EXPECT_TRUE(In("Hit"));
}

// The expected curve is the exact step response of a critically damped spring starting at rest,
// with omega = 2 / 0.3, about 6.67. After one call of 0.02 s it gives about 0.008, and after 25
// calls, at 0.5 s, about 0.85. The tolerance leaves room for an implementation that approximates
// the exponential.
TEST_F(AnimatorTest, DampedFloatFollowsACriticallyDampedSpringOverTheGivenDeltaTime) {
    const float damp = 0.3f;
    const float omega = 2.0f / damp;
    float t = 0.0f;
    for (int i = 1; i <= 25; ++i) {
        animator->SetFloat("Speed", 1.0f, damp, 0.02f);
        t += 0.02f;
        const float spring = 1.0f - (1.0f + omega * t) * std::exp(-omega * t);
        ASSERT_NEAR(animator->GetFloat("Speed"), spring, 2e-3f) << "call " << i;
    }
    // Not a plain lerp by dt / dampTime: the first call moved far less than 0.02 / 0.3.
    animator->SetFloat("Speed", 0.0f);
    // The undamped call before this must also clear the spring's speed. About 0.8 per second is
    // left from the 25 calls, which would carry this step past 0.02.
    animator->SetFloat("Speed", 1.0f, damp, 0.02f);
    EXPECT_LT(animator->GetFloat("Speed"), 0.02f);
    // The same time in bigger steps gives a (slightly) different value.
    animator->SetFloat("Speed", 0.0f);
    for (int i = 0; i < 5; ++i)
        animator->SetFloat("Speed", 1.0f, damp, 0.1f);
    // Both runs cover 0.5 s, as 5 steps of 0.1 and 25 of 0.02, so only the step size can make them
    // differ.
    const float coarse = animator->GetFloat("Speed");
    animator->SetFloat("Speed", 0.0f);
    for (int i = 0; i < 25; ++i)
        animator->SetFloat("Speed", 1.0f, damp, 0.02f);
    EXPECT_NE(coarse, animator->GetFloat("Speed"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndCurvesMoveTheBones) {
    animator->Play("Spawn");
    EXPECT_TRUE(In("Spawn"));
    // Play changes the state immediately, but the clip's event at time 0 waits for the next frame.
    EXPECT_TRUE(events->calls.empty());
    Frames(2);  // 0.25 s into the jump clip
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnTurnInStart@1"}));
    // The curve runs from 1 to 2 over 0.5 s, so 0.25 s gives 1.5.
    EXPECT_NEAR(head->LocalPosition().y, 1.5f, 1e-4f);
    animator->Play(Animator::StringToHash("Base Layer.Spawn"), 0, 0.8f);
    Frames(1);
    // One frame is a quarter of the 0.5 s clip, so 0.8 becomes 1.05. The clip does not loop: its
    // time runs past 1 while the curve holds its last key, 2.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.05f, 1e-4f);
    EXPECT_NEAR(head->LocalPosition().y, 2.0f, 1e-4f);
    LogCapture log;
    animator->Play("Nowhere");
    // An unknown state name only logs a warning, and the current state goes on.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state"));
    EXPECT_TRUE(In("Spawn"));
}

TEST_F(AnimatorTest, ControllerSwapAndOverridesReplaceClipsByName) {
    animator->SetBool("Move", true);
    Frames(1);
    auto swing = AnimatorController::Parse(
        R"({"name": "Swing", "parameters": [{"name": "Swinging", "type": "Trigger"}],
        "clips": [{"name": "SwingIdle", "length": 2}],
        "layers": [{"states": [{"name": "SwingIdle"}]}]})");
    animator->SetRuntimeAnimatorController(swing);
    // This layer names no default state, so its first one is used.
    EXPECT_TRUE(In("SwingIdle"));
    EXPECT_EQ(animator->GetRuntimeAnimatorController().get(), swing.get());
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_TRUE(In("Idle"));  // back at the default state, parameters reset
    EXPECT_FALSE(animator->GetBool("Move"));

    auto bored = std::make_shared<AnimatorOverrideController>(controller);
    bored->SetClip("Idle", std::make_shared<AnimationClip>("Idle_Bored_1", 3.0f, true));
    animator->SetRuntimeAnimatorController(bored);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);
    EXPECT_EQ(bored->GetClip("Idle")->Name(), "Idle_Bored_1");
    EXPECT_EQ(bored->GetClip("Walk")->Name(), "Walk");
    const auto clips = bored->AnimationClips();
    // The list keeps the base's four clips in their order, with the replacement in Idle's place
    // and not added at the end.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0]->Name(), "Idle_Bored_1");
    // Five frames are 0.625 s, long enough for the original Idle to have fired its event at 0.5 s.
    Frames(5);
    EXPECT_TRUE(events->calls.empty());  // the bored idle has no step event
}

TEST_F(AnimatorTest, DisabledItPausesAndEnabledAgainItRestarts) {
    animator->SetBool("Move", true);
    Frames(3);
    animator->SetEnabled(false);
    const float paused = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(3);
    // Compared exactly, because a disabled animator must not advance at all.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, paused);
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Idle"));
    animator->SetKeepAnimatorStateOnDisable(true);
    animator->SetBool("Move", true);
    Frames(2);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // No frame runs after enabling, so Walk must have survived the disabling itself and cannot
    // have been entered again through Move.
    EXPECT_TRUE(In("Walk"));
}

TEST_F(AnimatorTest, MistakesAreLoggedNotFatal) {
    LogCapture log;
    animator->SetTrigger("Nope");
    animator->SetFloat("Jump", 1.0f);
    animator->SetTrigger(12345);
    // One warning each for an unknown name, a parameter of the wrong type and an unknown hash.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("'Nope' does not exist"));
    EXPECT_TRUE(log.Contains("is a Trigger, not a Float"));

    events->throwOnStep = true;
    // OnStep is due in frame 4. Its exception is logged and the frames go on, so after the
    // registry is cleared the next one, in frame 12, finds no receiver.
    Frames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "step failed"));
    AnimationEventRegistry::Clear();
    Frames(10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'OnStep' has no receiver"));
    EXPECT_TRUE(In("Idle"));
}

TEST(AnimatorBlendTest, ABlendStateMixesTheTwoMotionsAroundItsParameter) {
    Runtime runtime;
    // "Lean" blends three constant poses of the head's x by the float "Side"; "Step" blends two by the
    // bool "Right" and its int "Variant" picks a third.
    auto controller = AnimatorController::Parse(R"({"name": "Blend",
        "parameters": [{"name": "Side", "type": "Float"}, {"name": "Right", "type": "Bool"},
                       {"name": "Step", "type": "Trigger"}],
        "clips": [
          {"name": "Left", "length": 1, "loop": true, "curves": [{"path": "Head", "property": "localPosition.x", "keys": [[0, -2], [1, -2]]}]},
          {"name": "Middle", "length": 1, "loop": true, "curves": [{"path": "Head", "property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]},
          {"name": "RightClip", "length": 1, "loop": true, "curves": [{"path": "Head", "property": "localPosition.x", "keys": [[0, 4], [1, 4]]}]},
          {"name": "StepLeft", "length": 0.5, "curves": [{"path": "Head", "property": "localPosition.y", "keys": [[0, -1], [0.5, -1]]}]},
          {"name": "StepRight", "length": 0.5, "curves": [{"path": "Head", "property": "localPosition.y", "keys": [[0, 3], [0.5, 3]]}]}],
        "layers": [{"name": "Base Layer", "defaultState": "Lean", "states": [
          {"name": "Lean", "blend": {"parameter": "Side", "motions": [
             {"clip": "RightClip", "threshold": 1}, {"clip": "Left", "threshold": -1}, {"clip": "Middle", "threshold": 0}]}},
          {"name": "Step", "blend": {"parameter": "Right", "motions": [
             {"clip": "StepLeft", "threshold": 0}, {"clip": "StepRight", "threshold": 1}]}}],
          "anyState": [{"to": "Step", "conditions": [{"parameter": "Step", "mode": "If"}]}]}]})");
    GameObject& cat = GameObject::Create("Cat");
    Transform& head = GameObject::Create("Head", &cat.GetTransform()).GetTransform();
    Animator& animator = cat.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    struct Case {
        float side;
        float x;
    };
    // Motions sorted by threshold: -1 Left (-2), 0 Middle (0), 1 Right (4); the ends hold beyond.
    const Case cases[] = {{0.0f, 0.0f}, {-0.5f, -1.0f}, {0.25f, 1.0f},
                          {1.0f, 4.0f}, {3.0f, 4.0f},   {-9.0f, -2.0f}};
    for (const Case& c : cases) {
        animator.SetFloat("Side", c.side);
        runtime.Frame(0.1f);
        EXPECT_NEAR(head.LocalPosition().x, c.x, 1e-4f) << c.side;
    }
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the first motion's clip";

    for (const bool right : {false, true}) {
        animator.SetBool("Right", right);
        // On the second pass the animator is already in Step, which the any-state transition may
        // enter again because canTransitionToSelf defaults to true.
        animator.SetTrigger("Step");
        runtime.Frame(0.1f);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Step"));
        EXPECT_NEAR(head.LocalPosition().y, right ? 3.0f : -1.0f, 1e-4f) << "a bool reads as 0 or 1";
    }

    LogCapture log;
    auto unknown = AnimatorController::Parse(R"({"name": "U", "clips": [{"name": "A", "length": 1}],
        "layers": [{"states": [{"name": "S", "blend": {"parameter": "Nope", "motions": [{"clip": "A"}]}}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown parameter 'Nope'"));
    EXPECT_EQ(unknown->Layers()[0].states[0].clip, "A") << "it plays its first motion";
    // An unknown blend parameter only costs a warning, but an empty motion list leaves the state
    // nothing to play and is refused.
    EXPECT_THROW(
        AnimatorController::Parse(
            R"({"layers": [{"states": [{"name": "S", "blend": {"parameter": "P", "motions": []}}]}]})"),
        JsonError);
}

TEST(AnimatorControllerTest, ReadsJsonAndRefusesBadData) {
    LogCapture log;
    auto c = AnimatorController::Parse(
        R"({"name": "T", "parameters": [{"name": "On", "type": "Bool", "default": true}],
        "layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "Missing"}, {"to": "B",
            "conditions": [{"parameter": "Ghost", "mode": "If"}]}]}, {"name": "B"}]}]})");
    ASSERT_EQ(c->Layers().size(), 1u);
    EXPECT_EQ(c->Parameters()[0].defaultBool, true);
    // The transition to "Missing" is dropped whole, so index 0 is now the one to B. That one stays
    // and loses only its condition on "Ghost".
    ASSERT_EQ(c->Layers()[0].states[0].transitions.size(), 1u);
    EXPECT_TRUE(c->Layers()[0].states[0].transitions[0].conditions.empty());
    EXPECT_TRUE(log.Contains("'Missing'"));
    EXPECT_TRUE(log.Contains("'Ghost'"));
    // An unknown type name, a number in place of a list and text in place of a number are each
    // errors, not warnings.
    EXPECT_THROW(AnimatorController::Parse(R"({"parameters": [{"name": "X", "type": "Colour"}]})"),
                 JsonError);
    EXPECT_THROW(AnimatorController::Parse(R"({"layers": 3})"), JsonError);
    EXPECT_THROW(AnimatorController::Parse(R"({"clips": [{"name": "C", "length": "long"}]})"), JsonError);
}

TEST(AnimatorControllerTest, LoadsByKeyFromTheContentFolderOnly) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("catgame_anim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "animators");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before Load reads it.
    std::ofstream(root / "animators" / "Door.json")
        << R"({"name": "Door", "layers": [{"states": [{"name": "Shut"}]}]})";
    Assets assets(root);
    auto door = AnimatorController::Load("Door");
    EXPECT_EQ(door->Name(), "Door");
    // The same object comes back because door still holds it; sharing lasts only while a
    // controller is in use.
    EXPECT_EQ(AnimatorController::Load("Door").get(), door.get());
    LogCapture log;
    EXPECT_THROW(AnimatorController::Load("../secrets"), AssetError);
    EXPECT_THROW(AnimatorController::Load("Missing"), AssetError);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
