/*
 * Checks when tweens stop and who hears about it: on a kill, when a target or linked owner is
 * destroyed, when the world goes away, and when a routine waits for one. The fixture supplies a
 * world, a panel object and a completion counter, and moves time on in quarter-second frames. Most
 * expectations therefore follow from counting frames: a one-second tween takes four. A destroy
 * requested between two frames takes effect at the end of the next one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 0.25f;

/// A component with a tweenable value, as an audio source's volume would be.
class Volume : public Component {
public:
    float volume = 1;
    // The component itself is the target. Both lambdas hold this, so the tween must stop once the
    // component is destroyed.
    Tween FadeOut(float seconds) {
        return Tween::To(
            *this, [this] { return volume; }, [this](float v) { volume = v; }, 0.0f, seconds);
    }
};

/// Waits for tweens in step routines and notes the frame each wait ended on.
class Waiter : public Component {
public:
    std::vector<std::int64_t> resumedAt;
    // Takes the handle by value, so the coroutine keeps its own copy while it is suspended.
    Routine Await(Tween tween) {
        co_await WaitFor(tween);
        resumedAt.push_back(Time::FrameCount());
    }
};

class TweenLifetime : public ::testing::Test {
protected:
    World world;
    // The default initialisers run in declaration order: the world has to exist before the object,
    // and the object before its transform.
    SceneObject& object = SceneObject::Create("Panel");
    Transform& transform = object.GetTransform();
    int completions = 0;
    std::function<void()> countCompletion = [this] { ++completions; };

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
        }
    }
};

// ---- kill ----

TEST_F(TweenLifetime, KillStopsWhereItIsWithoutCallingBack) {
    // Linear from 1 to 0 over four frames, so one frame leaves y at 0.75 and the four frames after
    // the kill must not move it.
    Tween tween = Tween::ScaleY(transform, 0, 1).SetEase(Ease::Linear).OnComplete(countCompletion);
    Steps(1);
    tween.Kill();
    EXPECT_FALSE(tween.IsPlaying());
    Steps(4);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.75f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    float seen = -1;
    Tween tween = Tween::ScaleY(transform, 0.3f, 1).OnComplete([&] {
        ++completions;
        // Read inside the callback to show that the end value is written before the callback runs.
        seen = transform.LocalScale().y;
    });
    Steps(1);
    tween.Kill(true);
    // The second kill finds an ended tween and must not call back again.
    tween.Kill(true);
    Steps(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen, 0.3f);
    EXPECT_EQ(transform.LocalScale().y, 0.3f);
}

TEST_F(TweenLifetime, KillAllStopsExactlyTheTargetsTweens) {
    SceneObject& other = SceneObject::Create("Other");
    auto& volume = object.AddComponent<Volume>();
    Tween::ScaleY(transform, 0, 1).OnComplete(countCompletion);
    Tween::LocalPosition(transform, {1, 2, 3}, 1).OnComplete(countCompletion);
    Tween ofComponent = volume.FadeOut(1);
    Tween ofOther = Tween::ScaleY(other.GetTransform(), 0, 1);

    // An object's own tweens here are the two on its transform. The tween on its Volume component
    // has that component as target, so it survives until KillAll(volume).
    EXPECT_EQ(Tween::KillAll(object, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(transform.LocalScale().y, 0);
    EXPECT_EQ(transform.LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(ofComponent.IsPlaying());
    EXPECT_TRUE(ofOther.IsPlaying());
    EXPECT_EQ(Tween::KillAll(object), 0);
    EXPECT_EQ(Tween::KillAll(volume), 1);
    EXPECT_FALSE(ofComponent.IsPlaying());
}

TEST_F(TweenLifetime, CallbacksMayKillStartAndKillAllDuringTheFramePass) {
    SceneObject& other = SceneObject::Create("Other");
    Tween later = Tween::ScaleY(other.GetTransform(), 0, 1).OnComplete(countCompletion);
    Tween chained;
    // Lasts a single frame, so its callback runs inside the frame pass and changes the set of
    // tweens being advanced. Only the chained tween may complete, one frame later, which leaves
    // the count at 1.
    Tween::ScaleY(transform, 0, 0.25f).OnComplete([&] {
        later.Kill();
        Tween::KillAll(object);
        chained = Tween::ScaleY(transform, 1, 0.25f).OnComplete(countCompletion);
    });
    Steps(1);
    EXPECT_FALSE(later.IsPlaying());
    EXPECT_TRUE(chained.IsPlaying());
    Steps(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.LocalScale().y, 1);
}

TEST_F(TweenLifetime, ACallbackMayReplaceTheHandleItWasKilledThrough) {
    Tween tween;
    tween = Tween::ScaleY(transform, 0, 1).OnComplete([&] {
        // The assignment happens while Kill is still running on this handle. Kill must not touch
        // the handle's new tween afterwards, so that one has to be playing at the end.
        tween = Tween::ScaleY(transform, 1, 1);  // drops the tween being killed
    });
    tween.Kill(true);
    EXPECT_TRUE(tween.IsPlaying());
}

// ---- destroyed targets ----

struct DestroyCase {
    const char* name;
    /// Destroys what the tween depends on; `tween` is on the panel's transform and `volume` on
    /// its component.
    std::function<void(SceneObject& panel, Volume& volume)> destroy;
    // True when the transform's tween has to stop; false when only the component's tween does and
    // the other runs to its end.
    bool stopsTransformTween;
};

// The ItsParent case follows the panel's parent link, so the test must have parented the panel
// before destroy is called.
const DestroyCase kDestroys[] = {
    {"TheObject", [](SceneObject& panel, Volume&) { Destroy(&panel); }, true},
    {"ItsParent",
     [](SceneObject& panel, Volume&) { Destroy(&panel.GetTransform().Parent()->Owner()); }, true},
    {"TheComponent", [](SceneObject&, Volume& volume) { Destroy(&volume); }, false},
};

// GoogleTest finds this by argument type and prints the name for a failing case instead of raw
// bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

// TweenLifetime already derives from ::testing::Test, so only the parameter interface is added
// here.
class DestroyedTargets : public TweenLifetime, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedTargets, StopTheirTweensSilently) {
    const DestroyCase& c = GetParam();
    SceneObject& parent = SceneObject::Create("Window");
    transform.SetParent(&parent.GetTransform(), false);
    auto& volume = object.AddComponent<Volume>();
    // The waiter sits on an object of its own, so destroying the panel or its parent does not end
    // its routine.
    auto& waiter = SceneObject::Create("Waiter").AddComponent<Waiter>();
    Tween onTransform = Tween::ScaleY(transform, 0, 1).OnComplete(countCompletion);
    Tween onVolume = volume.FadeOut(1).OnComplete(countCompletion);
    waiter.StartRoutine(waiter.Await(c.stopsTransformTween ? onTransform : onVolume));
    LogCapture log;

    Steps(1);
    c.destroy(object, volume);
    Steps(1);  // the destroy takes effect at the end of this frame
    Tween& stopped = c.stopsTransformTween ? onTransform : onVolume;
    EXPECT_FALSE(stopped.IsPlaying());
    Steps(6);  // under ASan: nothing is written through the stopped tween
    EXPECT_FALSE(stopped.IsPlaying());
    // When only the component goes, the transform's tween still completes in frame 4 and counts
    // once.
    EXPECT_EQ(completions, c.stopsTransformTween ? 0 : 1);
    // The target goes at the end of frame 2, so the waiting routine resumes in frame 3.
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(log.Entries().empty());
    stopped.Kill(true);
    EXPECT_EQ(completions, c.stopsTransformTween ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedTargets, ::testing::ValuesIn(kDestroys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifetime, ALinkedOwnerThatDiesStopsTheTweenBeforeItsCallback) {
    auto& owner = SceneObject::Create("Manager").AddComponent<Volume>();
    Volume* raw = &owner;
    Tween tween =
        Tween::ScaleY(transform, 0, 1).SetEase(Ease::Linear).SetLink(owner).OnComplete([raw] {
            raw->volume = 0;  // would touch freed memory if it ran
        });
    Steps(1);
    Destroy(&owner.Owner());
    Steps(4);  // the owner goes at the end of the first of these frames
    EXPECT_FALSE(tween.IsPlaying());
    // Frame 1 leaves 0.75. Frame 2 still moves the tween to 0.5, and the owner goes at its end, so
    // y stays there.
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.5f);
}

TEST_F(TweenLifetime, DeactivatingTheTargetDoesNotStopItsTween) {
    Tween tween = Tween::ScaleY(transform, 0, 0.5f).OnComplete(countCompletion);
    object.SetActive(false);
    Steps(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.LocalScale().y, 0);
}

// Uses no fixture, because the world has to be destroyed while the handle and the counter are
// still alive.
TEST(TweenHandles, OutliveTheirWorldAsNotPlaying) {
    Tween tween;
    int completions = 0;
    {
        World world;
        SceneObject& object = SceneObject::Create("Panel");
        tween = Tween::ScaleY(object.GetTransform(), 0, 1).OnComplete([&] { ++completions; });
        world.Step(kFrame);
    }
    EXPECT_FALSE(tween.IsPlaying());
    tween.Kill(true);
    EXPECT_EQ(completions, 0);
}

// ---- routines ----

TEST_F(TweenLifetime, ARoutineWaitingForATweenResumesOnTheFrameItEnds) {
    auto& waiter = object.AddComponent<Waiter>();
    Tween ends = Tween::ScaleY(transform, 0, 0.5f);
    Tween killed = Tween::LocalPosition(transform, {1, 0, 0}, 10);
    waiter.StartRoutine(waiter.Await(ends));
    waiter.StartRoutine(waiter.Await(killed));
    waiter.StartRoutine(waiter.Await(Tween{}));

    Steps(1);
    // Waiting on an empty handle ends in frame 1. In frame 2 one tween finishes and the other has
    // been killed since the last frame, so both routines resume then.
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::int64_t>{1}));
    killed.Kill();
    Steps(1);
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::int64_t>{1, 2, 2}));
    EXPECT_EQ(transform.LocalScale().y, 0);
}

TEST_F(TweenLifetime, ARoutineWaitsOutAFrozenTweenUntilTimeRunsAgain) {
    auto& waiter = object.AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Await(Tween::ScaleY(transform, 0, 0.5f)));
    Time::SetTimeScale(0);
    Steps(4);
    EXPECT_TRUE(waiter.resumedAt.empty());
    Time::SetTimeScale(1);
    Steps(2);
    // The four frozen frames count as frames but add no tween time; the two after them supply the
    // 0.5 seconds, so the wait ends on frame 6.
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::int64_t>{6}));
}

}  // namespace
}  // namespace engine
