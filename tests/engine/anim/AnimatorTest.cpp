// The Animator on the figure model of the content pack: a state machine declared in a scene
// file, transitions on a float and on a trigger, cross-fades, Play, and the clips' poses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/anim/AnimContent.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "testsupport/TempFolder.h"

namespace engine {
namespace {

/// Idle, Walk while "Speed" is above 0.1, and Wave once on the "Wave" trigger, as a
/// character's content declares them.
constexpr const char* kFigureScene = R"({"objects": [{"id": "figure", "components": [
  {"type": "ModelInstance", "fields": {"model": "figure"}},
  {"type": "Animator", "fields": {
    "clips": "figure",
    "parameters": [{"name": "Speed"}, {"name": "Wave", "type": "TRIGGER"}],
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
               {"name": "Wave", "clip": "Wave", "loop": false}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "duration": 0.2,
       "conditions": [{"parameter": "Speed", "mode": "GREATER", "threshold": 0.1}]},
      {"from": "Walk", "to": "Idle", "duration": 0.2,
       "conditions": [{"parameter": "Speed", "mode": "LESS", "threshold": 0.1}]},
      {"to": "Wave", "duration": 0.1, "conditions": [{"parameter": "Wave", "mode": "IF"}]},
      {"from": "Wave", "to": "Idle", "duration": 0.2, "hasExitTime": true, "exitTime": 1}]}}
]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "models");
        std::filesystem::copy_file(
            std::filesystem::path(DERMAGA_CONTENT_DIR) / "models/figure.gltf",
            folder / "models/figure.gltf");
        std::ofstream(folder / "scenes/Figure.scene.json") << kFigureScene;
        pack.SetRoot(folder.Path());
        RegisterModelTypes(pack);
        RegisterAnimTypes(pack);
        world.Scenes().AddSource(std::make_unique<FileSceneSource>(pack));
        auto op = world.Scenes().LoadSceneAsync("Figure");
        world.Step(kFrame);
        ASSERT_EQ(op->Error(), "");
        animator = world.FindObjectOfType<Animator>();
        ASSERT_NE(animator, nullptr);
        leg = world.FindObject("LegL");
        ASSERT_NE(leg, nullptr);
    }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            world.Step(kFrame);
        }
    }
    /// The left leg's swing about x, in degrees.
    float LegSwing() const {
        Quat q = leg->GetTransform().LocalRotation();
        return 2 * std::atan2(q.x, q.w) * kRadToDeg;
    }

    static constexpr float kFrame = 1.0f / 60;
    dermaga::test::TempFolder folder{"anim"};
    World world;
    ContentPack& pack = world.Service<ContentPack>();
    LogCapture log;
    Animator* animator = nullptr;
    SceneObject* leg = nullptr;
};

TEST_F(AnimatorTest, StartsInItsFirstStateOnTheRestPose) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(LegSwing(), 0, 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, AFloatAboveItsThresholdCrossFadesToWalkAndBelowItBackToIdle) {
    animator->SetFloat("Speed", 0.05f);
    world.Step(kFrame);
    EXPECT_FALSE(animator->IsInTransition()) << "0.05 is not above 0.1";

    animator->SetFloat("Speed", 2.5f);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextState(), "Walk");
    StepSeconds(3 * kFrame);
    // Four frames into the 0.2 s fade: a third of the stride's pose at 4/60 s, where the
    // left leg swings from 30 degrees toward 0 (22 degrees), over the idle pose (0).
    EXPECT_NEAR(LegSwing(), 22.0f / 3, 0.2f);
    StepSeconds(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_FALSE(animator->IsInTransition());

    animator->SetFloat("Speed", 0);
    StepSeconds(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(LegSwing(), 0, 0.01f);
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndTheClipPosesTheParts) {
    animator->SetFloat("Speed", 2);  // so that Walk stays
    animator->Play("Walk");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_FALSE(animator->IsInTransition());
    StepSeconds(0.25f);  // a quarter stride: the legs pass each other
    EXPECT_NEAR(LegSwing(), 0, 1.5f);
    StepSeconds(0.25f);  // half a stride: the left leg is back
    EXPECT_NEAR(LegSwing(), -30, 1.5f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    StepSeconds(0.5f);  // it loops
    EXPECT_NEAR(LegSwing(), 30, 1.5f);

    animator->Play("");
    animator->Play("Dance");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state named 'Dance'"));
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
    animator->SetTrigger("Wave");
    world.Step(kFrame);
    EXPECT_EQ(animator->NextState(), "Wave");
    StepSeconds(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Wave");
    SceneObject* arm = world.FindObject("ArmR");
    ASSERT_NE(arm, nullptr);
    EXPECT_LT(arm->GetTransform().LocalRotation().w, 0.9f) << "the right arm is raised";

    StepSeconds(1.6f);  // the wave plays once, then its exit time leads back
    EXPECT_EQ(animator->CurrentState(), "Idle");
    StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, UnknownParametersAreWarnedAboutAndChangeNothing) {
    animator->SetFloat("speed", 3);    // names are case-sensitive
    animator->SetBool("Speed", true);  // the wrong type
    world.Step(kFrame);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'speed' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Speed' does not exist with that type"));
}

}  // namespace
}  // namespace engine
