/*
 * Checks the values tweens produce and when they produce them within a frame. A table drives one
 * shared test through the kinds of transform tween; further tests cover generic values, easing,
 * delay, time scale and the order of the update passes. The fixture owns the world and a panel
 * object and steps time by quarter seconds unless told otherwise. Small helper components start
 * tweens or record values from inside Update and LateUpdate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 0.25f;  // a binary fraction: frame sums are exact

class Tweens : public ::testing::Test {
protected:
    World world;
    // Needs the world above it, and transform needs this object, so the order of these members
    // matters.
    SceneObject& object = SceneObject::Create("Panel");
    Transform& transform = object.GetTransform();

    void Steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            world.Step(dt);
        }
    }
};

// ---- each kind of tween ----

struct KindCase {
    const char* name;
    /// Starts a linear 1-second tween on `t`, whose start state the case sets first.
    std::function<Tween(Transform& t)> start;
    /// The tweened property, as three numbers.
    std::function<Vec3(const Transform& t)> read;
    // Expected after two of the four frames, with linear easing.
    Vec3 halfway;
    Vec3 end;
};

const KindCase kKinds[] = {
    {"Position",
     [](Transform& t) {
         // The offset parent makes world and local values differ: the child starts at world x 100,
         // so halfway to 110.1 is 105.05.
         t.Parent()->SetLocalPosition({100, 0, 0});
         return Tween::Position(t, {110.1f, 0.3f, 0}, 1);
     },
     [](const Transform& t) { return t.Position(); },
     {105.05f, 0.15f, 0},
     {110.1f, 0.3f, 0}},
    {"LocalPosition",
     [](Transform& t) {
         // The same offset must have no effect here, since the tween works in local space and
         // starts from 0.
         t.Parent()->SetLocalPosition({100, 0, 0});
         return Tween::LocalPosition(t, {0.1f, 0.7f, -3}, 1);
     },
     [](const Transform& t) { return t.LocalPosition(); },
     {0.05f, 0.35f, -1.5f},
     {0.1f, 0.7f, -3}},
    {"Scale",
     [](Transform& t) {
         return Tween::Scale(t, {0.3f, 0, 2}, 1);
     },
     [](const Transform& t) { return t.LocalScale(); },
     {0.65f, 0.5f, 1.5f},
     {0.3f, 0, 2}},
    {"ScaleY",
     [](Transform& t) { return Tween::ScaleY(t, 0.1f, 1); },
     [](const Transform& t) { return t.LocalScale(); },
     {1, 0.55f, 1},
     {1, 0.1f, 1}},
    {"LocalRotationTakesTheShortWayRound",
     [](Transform& t) {
         // From 340 to 40 the short way is 60 degrees up through 360, so halfway is 10. Going the
         // long way would pass 190.
         t.SetLocalEulerAngles({0, 0, 340});
         return Tween::LocalRotation(t, {0, 0, 40}, 1);
     },
     [](const Transform& t) { return t.LocalEulerAngles(); },
     {0, 0, 10},
     {0, 0, 40}},
    {"RotationBeyond360TurnsAsGiven",
     [](Transform& t) {
         // Keeps the full one and a half turns: halfway is 270, and the final 540 reads back as
         // 180.
         return Tween::Rotation(t, {0, 0, 540}, 1, RotateMode::Beyond360);
     },
     [](const Transform& t) { return t.EulerAngles(); },
     {0, 0, 270},
     {0, 0, 180}},
};

// Lets GoogleTest print the case's name instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenKinds : public Tweens, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, PassHalfwayAndEndOnExactlyTheEndValue) {
    const KindCase& c = GetParam();
    SceneObject& parent = SceneObject::Create("Parent");
    // Done before the tween starts, because two of the cases move the parent from inside start.
    transform.SetParent(&parent.GetTransform(), false);
    Vec3 seenInCallback;
    Tween tween = c.start(transform).SetEase(Ease::Linear).OnComplete([&] {
        seenInCallback = c.read(transform);
    });

    Steps(2);
    Vec3 half = c.read(transform);
    EXPECT_NEAR(half.x, c.halfway.x, 1e-3f);
    EXPECT_NEAR(half.y, c.halfway.y, 1e-3f);
    EXPECT_NEAR(half.z, c.halfway.z, 1e-3f);
    EXPECT_TRUE(tween.IsPlaying());

    Steps(2);
    EXPECT_FALSE(tween.IsPlaying());
    Vec3 end = c.read(transform);
    EXPECT_NEAR(end.x, c.end.x, 1e-3f);
    EXPECT_NEAR(end.y, c.end.y, 1e-3f);
    EXPECT_NEAR(end.z, c.end.z, 1e-3f);
    // An exact comparison: the callback must already see the final value, not the one from the
    // frame before.
    EXPECT_EQ(seenInCallback, end);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TweenKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens, ScaleYLeavesXAndZToWhateverElseSetsThem) {
    Tween::ScaleY(transform, 0, 1);
    Steps(1);
    // Stands for other code that changes x and z in the middle of the tween. The tween must write
    // y alone and not put back the x and z it started with.
    transform.SetLocalScale({3, transform.LocalScale().y, 4});
    Steps(3);
    EXPECT_EQ(transform.LocalScale(), (Vec3{3, 0, 4}));
}

TEST_F(Tweens, AnOvershootingCurveStillEndsOnTheExactEndValueAndCallsBackOnce) {
    // In floats, start + (end - start) * 1 is not end for these values.
    transform.SetLocalPosition({0.7f, 0.9f, 0.3f});
    int calls = 0;
    Vec3 seen;
    Tween::LocalPosition(transform, {0.1f, 0.2f, 0.1f}, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([&] {
            ++calls;
            seen = transform.LocalPosition();
        });
    Steps(3, 0.1f);  // three float tenths sum to a hair under 0.3f: still the third frame
    EXPECT_EQ(calls, 1);
    // Three more frames after the end show that the callback is not repeated.
    Steps(3, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (Vec3{0.1f, 0.2f, 0.1f}));
    EXPECT_EQ(transform.LocalPosition(), (Vec3{0.1f, 0.2f, 0.1f}));
}

TEST_F(Tweens, GenericTweensDriveAnyValueThroughItsSetter) {
    struct Values {
        float volume = 1;
        Vec2 anchor;
        Color tint = Color::White();
    };
    // The getters and setters each hold a shared pointer, so the values live as long as any tween
    // that uses them.
    auto values = std::make_shared<Values>();
    // This form has no target and names its value type; the next two are tied to the object.
    Tween::To<float>([values] { return values->volume; }, [values](float v) { values->volume = v; },
                     0.0f, 1)
        .SetEase(Ease::Linear);
    Tween::To(
        object, [values] { return values->anchor; }, [values](Vec2 v) { values->anchor = v; },
        Vec2{10, -20}, 1)
        .SetEase(Ease::Linear);
    Tween::To(
        object, [values] { return values->tint; }, [values](Color c) { values->tint = c; },
        Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);

    Steps(2);
    EXPECT_FLOAT_EQ(values->volume, 0.5f);
    EXPECT_EQ(values->anchor, (Vec2{5, -10}));
    // Halfway from white, which is 1 in each channel, to (1, 0.5, 0, 0).
    EXPECT_EQ(values->tint, (Color{1, 0.75f, 0.5f, 0.5f}));
    Steps(2);
    EXPECT_EQ(values->volume, 0);
    EXPECT_EQ(values->tint, (Color{1, 0.5f, 0, 0}));
}

TEST_F(Tweens, EaseOutQuadIsTheDefault) {
    Tween::LocalPosition(transform, {1, 0, 0}, 1);
    Steps(2);
    // Half the time gives 1 - 0.5 x 0.5 = 0.75, where a linear curve would give 0.5.
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.75f);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    bool done = false;
    Tween tween = Tween::ScaleY(transform, 0, 0).OnComplete([&] { done = true; });
    // Even with no duration the tween does not finish inside the call that creates it, which
    // leaves time to attach the callback.
    EXPECT_TRUE(tween.IsPlaying());
    Steps(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(transform.LocalScale().y, 0);
}

// ---- time ----

TEST_F(Tweens, TimeScaleZeroFreezesScaledTweensWhileRealTimeTweensGoOn) {
    SceneObject& other = SceneObject::Create("PauseMenu");
    Tween scaled = Tween::ScaleY(transform, 0, 1).SetEase(Ease::Linear);
    Tween real = Tween::ScaleY(other.GetTransform(), 0, 1).SetEase(Ease::Linear).SetRealTime();
    Steps(1);
    Time::SetTimeScale(0);
    Steps(2);
    // After frame 1 both stand at 0.75. The two frozen frames hold the scaled tween there and take
    // the real-time one on to 0.25.
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.75f);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().y, 0.25f);
    EXPECT_TRUE(scaled.IsPlaying());

    Steps(1);
    EXPECT_FALSE(real.IsPlaying());
    Time::SetTimeScale(1);
    // One of its four frames was spent before the freeze, so three more finish the scaled tween.
    Steps(3);
    EXPECT_FALSE(scaled.IsPlaying());
    EXPECT_EQ(transform.LocalScale().y, 0);
}

TEST_F(Tweens, TimeScaleSpeedsUpAndSlowsDownScaledTweens) {
    Time::SetTimeScale(0.5f);
    Tween::ScaleY(transform, 0, 1).SetEase(Ease::Linear);
    Steps(2);
    // Two frames of 0.25 at half speed make 0.25 seconds of tween time.
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.75f);
}

TEST_F(Tweens, DelayHoldsTheTweenAndItsStartValueIsReadWhenTheDelayEnds) {
    Tween tween = Tween::LocalPosition(transform, {10, 0, 0}, 1)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .SetRealTime();
    Steps(1);
    EXPECT_TRUE(tween.IsPlaying());
    // Falls within the delay, so the tween must start from 6. Two frames later it is halfway from
    // 6 to 10, at 8; a start value read at creation would give 5.
    transform.SetLocalPosition({6, 0, 0});  // someone else moves it meanwhile
    Steps(1);
    EXPECT_EQ(transform.LocalPosition().x, 6);
    Steps(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 8);
    Steps(2);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(transform.LocalPosition().x, 10);
}

/// Starts the same tween from different places of a frame.
class Starter : public Component {
public:
    std::function<void()> inUpdate, inLateUpdate;

protected:
    void Update() override { Run(inUpdate); }
    void LateUpdate() override { Run(inLateUpdate); }

private:
    // Runs a stored function once. It is moved out and the slot cleared before the call, because a
    // moved-from std::function has no guaranteed state and could otherwise run again in the next
    // frame.
    static void Run(std::function<void()>& f) {
        if (f) {
            std::function<void()> once = std::move(f);
            f = nullptr;
            once();
        }
    }
};

TEST_F(Tweens, ATweenStartedAnywhereInAFrameFirstMovesOnTheNextFrame) {
    SceneObject& fromUpdate = SceneObject::Create("FromUpdate");
    SceneObject& fromLate = SceneObject::Create("FromLateUpdate");
    SceneObject& fromCallback = SceneObject::Create("FromCallback");
    auto& starter = object.AddComponent<Starter>();
    auto linearY = [](SceneObject& o) {
        return Tween::ScaleY(o.GetTransform(), 0, 1).SetEase(Ease::Linear);
    };
    starter.inUpdate = [&] { linearY(fromUpdate); };
    starter.inLateUpdate = [&] { linearY(fromLate); };
    // Has zero duration, so it completes in the first frame and its callback starts a tween from
    // inside the tween pass.
    Tween::ScaleY(transform, 1, 0).OnComplete([&] { linearY(fromCallback); });

    Steps(1);  // all three are created during this frame
    for (SceneObject* o : {&fromUpdate, &fromLate, &fromCallback}) {
        // Wherever it was started, a tween must still be at its start value after this frame, so
        // its length does not depend on the caller's place in the frame.
        EXPECT_EQ(o->GetTransform().LocalScale().y, 1) << o->Name();
    }
    Steps(1);
    for (SceneObject* o : {&fromUpdate, &fromLate, &fromCallback}) {
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().y, 0.75f) << o->Name();
    }
}

/// Reads the tweened value in both update passes of each frame.
class Reader : public Component {
public:
    std::vector<float> inUpdate, inLateUpdate;

protected:
    void Update() override { inUpdate.push_back(GetTransform().LocalScale().y); }
    void LateUpdate() override { inLateUpdate.push_back(GetTransform().LocalScale().y); }
};

TEST_F(Tweens, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
    auto& reader = object.AddComponent<Reader>();
    Tween::ScaleY(transform, 0, 0.5f).SetEase(Ease::Linear);
    Steps(2);
    // In frame 1, Update still reads 1 and LateUpdate already reads 0.5, so the tween moved
    // between the two passes.
    EXPECT_EQ(reader.inUpdate, (std::vector<float>{1, 0.5f}));
    EXPECT_EQ(reader.inLateUpdate, (std::vector<float>{0.5f, 0}));
}

TEST_F(Tweens, FinishedTweensLeaveTheSystem) {
    for (int i = 0; i < 3; ++i) {
        // The returned handles are dropped at once; the system keeps the tweens running without
        // them. They last one, two and three frames, so one is left after two steps.
        Tween::ScaleY(transform, 0, 0.25f * static_cast<float>(i + 1));
    }
    TweenSystem& system = TweenSystem::Of(world);
    EXPECT_EQ(system.Count(), 3u);
    Steps(2);
    EXPECT_EQ(system.Count(), 1u);
    Steps(1);
    EXPECT_EQ(system.Count(), 0u);
}

}  // namespace
}  // namespace engine
