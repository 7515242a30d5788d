/*
 * Tests small UI animation components by stepping a world with chosen frame lengths and comparing
 * positions, angles, sizes and slider values with figures worked out by hand. Components are added
 * and set up first and usually do their work in the next Step, so the frame lengths decide the
 * expected numbers. Hiding and showing an object again must restart some animations at once,
 * without a frame in between. Fixtures build on one another: Animators supplies plain objects, and
 * the scrolling, bar and linker fixtures add the parts they need.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PopupFixture.h"
#include "engine/ui/Slider.h"
#include "game/ui/BarAnimation.h"
#include "game/ui/Linker.h"
#include "game/ui/OnAnimationFinishAutoDispose.h"
#include "game/ui/Rotate.h"
#include "game/ui/ScrollingBackground.h"
#include "game/ui/SelfTweener.h"

namespace game {
namespace {

using testing::RectTransform;

class Animators : public testing::UiWorld {
protected:
    engine::SceneObject& Plain(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    void StepSeconds(float seconds, float frame) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
            world.Step(frame);
        }
    }
};

TEST_F(Animators, UpAndDownHopsDownUpDownOverThreeTenths) {
    engine::SceneObject& o = Plain("Arrow");
    o.GetTransform().SetLocalPosition({0, 2, 0});
    auto& tweener = o.AddComponent<SelfTweener>();
    tweener.TweenMode = SelfTweener::SelfTweenMovement::UP_AND_DOWN;
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        world.Step(0.05f);
        heights.push_back(o.GetTransform().LocalPosition().y);
    }
    // The height changes every 0.1 s, which is two frames: down to 1.5 at 0.10, back to 2 at 0.20
    // and down again at 0.30. Both values are exact in binary, so plain equality works.
    EXPECT_EQ(heights, (std::vector<float>{2, 1.5f, 1.5f, 2, 2, 1.5f}));
}

TEST_F(Animators, SpinsAndTurnsAtTheirRates) {
    struct Case {
        SelfTweener::SelfTweenMovement mode;
        engine::Vec3 euler;  // after 0.1 s
    };
    // Angles read back within 0 to 360, so 60 degrees clockwise shows as 300. In 0.1 s that is a
    // rate of 600 degrees per second, against 100 for the slow turn about Y.
    for (const Case& c : {Case{SelfTweener::SelfTweenMovement::ROTATE_CW, {0, 0, 300}},
                          Case{SelfTweener::SelfTweenMovement::ROTATE_CCW, {0, 0, 60}},
                          Case{SelfTweener::SelfTweenMovement::ROTATE_Y_SLOW, {0, 10, 0}},
                          Case{SelfTweener::SelfTweenMovement::NONE, {0, 0, 0}}}) {
        engine::SceneObject& o = Plain("Spinner");
        o.AddComponent<SelfTweener>().TweenMode = c.mode;
        world.Step(0.05f);
        world.Step(0.05f);
        engine::Vec3 e = o.GetTransform().LocalEulerAngles();
        EXPECT_NEAR(e.y, c.euler.y, 1e-2f) << static_cast<int>(c.mode);
        EXPECT_NEAR(e.z, c.euler.z, 1e-2f) << static_cast<int>(c.mode);
        // Removes the object before the next case makes another one with the same name.
        engine::Destroy(&o);
    }
}

TEST_F(Animators, ExecuteTweenSpinsBackToZeroOnlyInClockwiseMode) {
    engine::SceneObject& o = Plain("Coin");
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& tweener = o.AddComponent<SelfTweener>();
    tweener.ExecuteTween();
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 90, 1e-3f) << "NONE: no tween";
    tweener.TweenMode = SelfTweener::SelfTweenMovement::ROTATE_CW;
    // Left enabled, the component would also add its own spin on each frame and the final angle
    // would not show the tween alone.
    tweener.SetEnabled(false);  // only the tween turns it here
    tweener.ExecuteTween();
    world.Step(0.05f);
    world.Step(0.05f);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 0, 1e-3f);
}

// Three images under one holder, resting at x = 0, 100 and 200. Add() gives the strip only the
// first few of them, so a test can choose a shorter strip while the other images stay in the
// scene.
class Strip : public Animators {
protected:
    Strip() {
        holder = &Plain("Background");
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& image =
                Plain("Image" + std::to_string(i), &holder->GetTransform());
            image.GetTransform().SetLocalPosition({100.0f * static_cast<float>(i), 0, 0});
            images.push_back(&image);
        }
    }
    ScrollingBackground& Add(std::size_t count) {
        auto& strip = holder->AddComponent<ScrollingBackground>();
        for (std::size_t i = 0; i < count; ++i) {
            strip.scrollingImages.emplace_back(images[i]);
        }
        return strip;
    }
    float X(int i) { return images[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x; }

    engine::SceneObject* holder = nullptr;
    std::vector<engine::SceneObject*> images;
};

TEST_F(Strip, ScrollsOneImageWidthPerSecondAndWrapsToTheFarEnd) {
    ScrollingBackground& strip = Add(3);
    world.Step(0.5f);
    // The spacing is read from the second image's place and the wrap target from the last one's.
    EXPECT_EQ(strip.secondXvalue, 100);
    EXPECT_EQ(strip.outerXvalue, 200);
    EXPECT_EQ(strip.directionMultiplier, -1);
    EXPECT_FLOAT_EQ(X(0), -50);
    EXPECT_FLOAT_EQ(X(2), 150);
    world.Step(0.6f);  // image 0 passes -100
    // 110 units in all would put image 0 at -110, past the limit, so it is set to exactly 200 and
    // the extra 10 are not carried over. Image 1 just moves on, from 100 to -10.
    EXPECT_FLOAT_EQ(X(0), 200);
    EXPECT_FLOAT_EQ(X(1), -10);
}

TEST_F(Strip, ShowingItAgainRestartsFromTheRestPlaces) {
    Add(3);
    world.Step(0.3f);
    // The images have moved by 30 units here. No frame follows, so the places must be restored by
    // the activation itself.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 100);
    EXPECT_FLOAT_EQ(X(2), 200);
}

TEST_F(Strip, MovingRightNeverWraps) {
    ScrollingBackground& strip = Add(3);
    strip.MoveToLeft = false;
    world.Step(0.5f);
    world.Step(5);
    // 5.5 seconds at 100 units each: image 0 is far beyond the last rest place at 200 and still
    // goes on.
    EXPECT_FLOAT_EQ(X(0), 550);
}

TEST_F(Strip, TooFewImagesSwitchItOffAndTwoDoNotFail) {
    ScrollingBackground& single = Add(1);
    // The strip switches itself off during a frame, so one has to pass before the check.
    world.Step(0.5f);
    EXPECT_FALSE(single.Enabled());
    engine::Destroy(&single);
    world.Step(0.1f);
    Add(2);
    world.Step(0.5f);
    world.Step(0.6f);
    // With two images the last rest place is 100, so image 0 wraps there after reaching -110.
    EXPECT_FLOAT_EQ(X(0), 100) << "two images wrap to the last one's place";
    EXPECT_FLOAT_EQ(X(2), 200) << "the third image is not part of this strip";
}

// The slider starts at 30 of 100, so a fill that failed to reset it first would give visibly
// different values.
class Bar : public Animators {
protected:
    Bar() {
        RectTransform& rt = MakeRect("Loading", canvas, {0, 0}, {400, 40});
        slider = &rt.Owner().AddComponent<engine::ui::Slider>();
        slider->SetRange(0, 100);
        slider->SetValue(30);
        holder = &Plain("Loader");
        bar = &holder->AddComponent<BarAnimation>();
        bar->LoadingBar = slider;
    }
    engine::ui::Slider* slider = nullptr;
    engine::SceneObject* holder = nullptr;
    BarAnimation* bar = nullptr;
};

TEST_F(Bar, FillsInItsDurationAndRestartsWhenShownAgain) {
    bar->Duration = 2;
    world.Step(0.5f);  // Start resets it, then the first fill
    // The range divided by the duration: 100 / 2 = 50 per second, hence 25 after the first half
    // second and 100 after two.
    EXPECT_FLOAT_EQ(bar->increment, 50);
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    world.Step(1.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 100) << "stops at the maximum";
    holder->SetActive(false);
    holder->SetActive(true);
    // No frame has run since the object was shown, so the activation must have emptied the bar.
    EXPECT_FLOAT_EQ(slider->Value(), 0);
}

TEST_F(Bar, ZeroDurationFillsAtOnce) {
    // A frame of zero length: speed times elapsed time would add nothing, so the full value has to
    // be set directly. Duration is left at its default.
    world.Step(0);
    EXPECT_FLOAT_EQ(slider->Value(), 100);
}

TEST_F(Animators, RotateTurnsAboutYAtAHundredDegreesPerSecond) {
    engine::SceneObject& o = Plain("Globe");
    o.GetTransform().SetEulerAngles({0, 30, 0});
    auto& rotate = o.AddComponent<Rotate>();
    world.Step(0.25f);
    // The turn starts from the rotation the object already had: 30 + 100 * 0.25 = 55.
    EXPECT_NEAR(rotate.angle.y, 55, 1e-3f);
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 55, 1e-2f);
}

// Two ends 100 apart on one level, with the line as a separate rect 8 high. Only its length should
// follow the ends.
class LinkerTest : public Animators {
protected:
    LinkerTest() {
        from = &MakeRect("Ship", canvas, {-50, 0}, {10, 10});
        to = &MakeRect("Magnet", canvas, {50, 0}, {10, 10});
        line = &MakeRect("Line", canvas, {0, 0}, {1, 8});
        linker = &line->Owner().AddComponent<Linker>();
    }
    RectTransform* from = nullptr;
    RectTransform* to = nullptr;
    RectTransform* line = nullptr;
    Linker* linker = nullptr;
};

TEST_F(LinkerTest, LinesUpBetweenTheEndsShortOfEachByTheMargin) {
    linker->Link(from, to);
    to->SetAnchoredPosition({50, 100});
    world.Step(0.02f);
    // The midpoint of (-50, 0) and (50, 100).
    EXPECT_EQ(line->LocalPosition(), (engine::Vec3{0, 50, 0}));
    // The angle is taken from the far end back to the near one, and -135 degrees reads as 225.
    EXPECT_NEAR(line->LocalEulerAngles().z, 225, 1e-2f);  // atan2(-100, -100)
    // The ends are about 141.4 apart; a margin of 20 at both ends leaves about 101.4.
    EXPECT_NEAR(line->Size().x, std::sqrt(100.0f * 100 + 100 * 100) - 40, 1e-3f);
    EXPECT_FLOAT_EQ(line->Size().y, 8);
    to->SetAnchoredPosition({50, 0});
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(line->Size().x, 60) << "100 apart with the default margin";
}

TEST_F(LinkerTest, InitAndMissingEndsHideTheLine) {
    linker->Init();
    EXPECT_FALSE(line->Owner().ActiveSelf());
    // One missing end is enough to undo the link and keep the line hidden.
    linker->Link(from, nullptr);
    EXPECT_FALSE(linker->IsLinked());
    EXPECT_FALSE(line->Owner().ActiveSelf());
    linker->Link(from, to);
    EXPECT_TRUE(line->Owner().ActiveSelf());
    engine::Destroy(&to->Owner());
    // The linker finds out about the destroyed end while frames run, so the link is checked only
    // after two of them.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(linker->IsLinked()) << "an end was destroyed";
    EXPECT_FALSE(line->Owner().ActiveSelf());
}

TEST_F(LinkerTest, EndsCloserThanTwoMarginsGiveNoLine) {
    linker->Link(from, to);
    to->SetAnchoredPosition({-20, 0});
    world.Step(0.02f);
    // The ends are 30 apart and the margins take 40, so the length is held at 0 and does not
    // become -10.
    EXPECT_FLOAT_EQ(line->Size().x, 0);
}

TEST_F(Animators, AutoDisposeDestroysTheParentOfItsObject) {
    engine::SceneObject& effect = Plain("Wreck");
    engine::SceneObject& sprite = Plain("Sprite", &effect.GetTransform());
    auto& dispose = sprite.AddComponent<OnAnimationFinishAutoDispose>();
    dispose.Dispose();
    // The mark is set as soon as Dispose() returns; no frame is needed to see it.
    EXPECT_TRUE(effect.IsBeingDestroyed());
    engine::SceneObject& lone = Plain("Lone");
    // An object without a parent must not fall back to destroying itself.
    lone.AddComponent<OnAnimationFinishAutoDispose>().Dispose();
    EXPECT_FALSE(lone.IsBeingDestroyed()) << "no parent, nothing to dispose";
}

}  // namespace
}  // namespace game
