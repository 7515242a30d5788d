/*
 * Drives the event system with pointer positions, queued touches and mouse input, and checks which
 * object reacts. A press goes to the topmost hit on the interface, and to the world target only
 * when the interface is missed. The object found at the press keeps that pointer until release,
 * unless a drag starts and takes the press from it. Some tests call the event system directly,
 * while the last two queue input and step the world, which makes routing depend on frames. Buttons
 * centred at {0, 0} lie around (960, 540), so taps there hit them and taps such as (10, 10) miss.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

using testing::UiTest;

/// Records the drag events it receives.
class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Holds copies taken at the time of each call, so later changes to the live event do not alter
    // them. Entry i belongs to events[i].
    std::vector<PointerEventData> data;

    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        events.emplace_back(what);
        data.push_back(d);
    }
};

/// A stand-in for the physics module's collider lookup: one object fills the world.
class FakeWorldTarget : public WorldPointerTarget {
public:
    SceneObject* hit = nullptr;
    // Counts lookups, so a test can tell "the world was never asked" from "the world was asked and
    // nothing was hit".
    int asked = 0;
    SceneObject* Raycast(Vec2 /*screen*/) override {
        ++asked;
        return hit;
    }
};

/// A world object that counts the presses it gets.
class PressCounter : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData& /*d*/) override { ++downs; }
    void OnPointerUp(PointerEventData& /*d*/) override { ++ups; }
};

TEST_F(UiTest, TapOnAButtonOverAnotherClicksOnlyTheTopOne) {
    int below = 0, above = 0;
    MakeButton("Below", {0, 0}, {200, 200}, below);
    // This button covers x 910..1110 and the lower one 860..1060. They overlap at 1010, while 880
    // lies on the lower one alone.
    MakeButton("Above", {50, 0}, {200, 200}, above);
    Tap({1010, 540});  // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({880, 540});  // only the lower one is here
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, ChildrenAreHitBeforeTheirParent) {
    int parentClicks = 0, childClicks = 0;
    Button& parent = MakeButton("Parent", {0, 0}, {400, 400}, parentClicks);
    MakeButton("Child", {0, 0}, {100, 100}, childClicks,
               parent.Owner().GetTransformAs<RectTransform>());
    Tap({960, 540});
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 0);
}

TEST_F(UiTest, TapOverNothingReachesTheWorldAndIsNotOverTheInterface) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {100, 100}, clicks);
    FakeWorldTarget target;
    SceneObject& floor = world.CreateObject("Floor");
    auto& counter = floor.AddComponent<PressCounter>();
    target.hit = &floor;
    Events().SetWorldTarget(&target);

    // The button covers 910..1010 by 490..590, so (100, 100) misses it and the press falls through
    // to the world target.
    Events().PointerDown(0, {100, 100});
    EXPECT_FALSE(Events().IsPointerOverGameObject(0));
    Events().PointerUp(0, {100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.ups, 1);
}

TEST_F(UiTest, TouchThatBeginsOnTheInterfaceNeverReachesTheWorld) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {100, 100}, clicks);
    FakeWorldTarget target;
    SceneObject& floor = world.CreateObject("Floor");
    auto& counter = floor.AddComponent<PressCounter>();
    target.hit = &floor;
    Events().SetWorldTarget(&target);

    Events().PointerDown(0, {960, 540});
    Events().PointerMove(0, {100, 100});  // slides off onto the world
    // The answer depends on where the touch began, not on where it is now; otherwise a finger
    // sliding off a button would start to act on the world.
    EXPECT_TRUE(Events().IsPointerOverGameObject(0)) << "it began on the interface";
    Events().PointerUp(0, {100, 100});
    EXPECT_EQ(counter.downs, 0);
    // Stronger than the check on downs: the world lookup is not even made for the press, the move
    // or the release.
    EXPECT_EQ(target.asked, 0);
    EXPECT_EQ(clicks, 0) << "released away from the button";
}

TEST_F(UiTest, DisabledButtonDoesNothingAndStillBlocksWhatIsBeneath) {
    int below = 0, disabledClicks = 0;
    MakeButton("Below", {0, 0}, {200, 200}, below);
    Button& disabled = MakeButton("Disabled", {0, 0}, {100, 100}, disabledClicks);
    // A disabled button still takes part in hit testing. It swallows the tap instead of passing it
    // to the enabled button below.
    disabled.SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(Events().IsPointerOverUI({960, 540}));
    EXPECT_EQ(disabled.GetImage()->Tint(), disabled.colors.disabled);
    // Enabling it again is enough for the next tap to click; no world step is needed in between.
    disabled.SetInteractable(true);
    Tap({960, 540});
    EXPECT_EQ(disabledClicks, 1);
}

TEST_F(UiTest, WhatIsNotARaycastTargetOrNotActiveLetsTapsThrough) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {200, 200}, clicks);
    Image& label = MakeImage("Label", {0, 0}, {200, 200});
    // The label is a later sibling and covers the button completely, so the tap gets through only
    // because this flag takes the label out of hit testing.
    label.raycastTarget = false;
    int hiddenClicks = 0;
    Button& hidden = MakeButton("Hidden", {0, 0}, {200, 200}, hiddenClicks);
    hidden.Owner().SetActive(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(UiTest, MaskedChildIsNotHitOutsideTheMask) {
    RectTransform& viewport = MakeRect("Viewport", {0, 0}, {100, 100});
    viewport.Owner().AddComponent<RectMask>();
    int clicks = 0;
    // The item covers x 760..1160, but the viewport shows only 910..1010. A tap at 1100 is
    // therefore inside the item's rectangle and still must miss.
    MakeButton("Item", {0, 0}, {400, 100}, clicks, &viewport);
    Tap({1100, 540});  // on the item, outside the viewport
    EXPECT_EQ(clicks, 0);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirst) {
    int low = 0, high = 0;
    MakeButton("Low", {0, 0}, {100, 100}, low);
    SceneObject& overlay = world.CreateObjectWith<RectTransform>("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    MakeButton("High", {0, 0}, {100, 100}, high, overlay.GetTransformAs<RectTransform>());
    // Sorted by order, not by creation: the new canvas is created last but ranked first.
    canvas->sortingOrder = 10;
    Tap({960, 540});
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 0);
}

TEST_F(UiTest, ReleaseAwayFromTheButtonIsNoClick) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {100, 100}, clicks);
    Events().PointerDown(0, {960, 540});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.GetImage()->Tint(), button.colors.pressed);
    // The release goes to the pressed button even from outside its rectangle; without that it
    // would stay pressed and keep its pressed tint.
    Events().PointerUp(0, {1500, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.GetImage()->Tint(), button.colors.normal);
}

TEST_F(UiTest, DragBeginsOnlyPastTheThresholdAndCarriesItsEventData) {
    Image& piece = MakeImage("Piece", {0, 0}, {100, 100});
    auto& recorder = piece.Owner().AddComponent<DragRecorder>();
    Events().PointerDown(0, {960, 540});
    Events().PointerMove(0, {965, 540});  // 5 px: below the 10 px threshold
    EXPECT_TRUE(recorder.events.empty());
    // This move is 15 px from the press and crosses the threshold. It yields both "begin" and the
    // first "drag", so three moves and a release record four events.
    Events().PointerMove(0, {975, 540});
    Events().PointerMove(0, {990, 550});
    Events().PointerUp(0, {990, 550});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    const PointerEventData& begin = recorder.data[0];
    EXPECT_EQ(begin.pressPosition, (Vec2{960, 540}));
    // The begin event reports the position where the threshold was crossed and keeps the original
    // press position beside it.
    EXPECT_EQ(begin.position, (Vec2{975, 540}));
    // The delta is measured from the previous move, not from the press: (990 - 975, 550 - 540).
    EXPECT_EQ(recorder.data[2].delta, (Vec2{15, 10}));
    EXPECT_FALSE(recorder.data[3].dragging) << "end of drag";
}

TEST_F(UiTest, DraggingAwayFromAButtonInsideADraggableCancelsItsClick) {
    RectTransform& list = MakeRect("List", {0, 0}, {400, 400});
    list.Owner().AddComponent<Image>();
    auto& recorder = list.Owner().AddComponent<DragRecorder>();
    int clicks = 0;
    // The item handles the press but has no drag handler, so the drag goes to its parent, the
    // list.
    Button& item = MakeButton("Item", {0, 0}, {100, 100}, clicks, &list);
    Events().PointerDown(0, {960, 540});
    EXPECT_TRUE(item.IsPressed());
    // The button covers y 490..590, so the pointer is still on it at 580. The press is lost
    // because the 40 px move began a drag, not because the pointer left.
    Events().PointerMove(0, {960, 580});
    EXPECT_FALSE(item.IsPressed()) << "the drag took the press away";
    // Coming back to within 10 px of the press neither ends the drag nor restores the press.
    Events().PointerMove(0, {960, 545});
    Events().PointerUp(0, {960, 545});  // back over the button, yet no click
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder.events.front(), "begin");
    EXPECT_EQ(recorder.events.back(), "end");
}

TEST_F(UiTest, ButtonListenersAreAddedAndRemoved) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {100, 100}, clicks);
    int second = 0;
    ListenerId id = button.onClick.AddListener([&second] { ++second; });
    // This listener runs last and empties the event while it is being invoked, which must not
    // disturb the call in progress. The two earlier listeners have already run once by then.
    button.onClick.AddListener([&button] { button.onClick.RemoveAllListeners(); });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button.onClick.ListenerCount(), 0);
    id = button.onClick.AddListener([&second] { ++second; });
    button.onClick.RemoveListener(id);
    Tap({960, 540});
    EXPECT_EQ(second, 1);
}

TEST_F(UiTest, ListenerRemovedDuringAClickIsNotCalledLaterInIt) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {100, 100}, clicks);
    int late = 0;
    ListenerId lateId = 0;
    // Captures lateId by reference, because the id is known only after the next line. Being added
    // first, this listener runs before the one it removes.
    button.onClick.AddListener([&] { button.onClick.RemoveListener(lateId); });
    lateId = button.onClick.AddListener([&late] { ++late; });
    // Fires the click directly, without hit testing or pointer events.
    button.Press();
    EXPECT_EQ(late, 0);
}

TEST_F(UiTest, PressingAButtonSelectsItAndPressingNothingClearsTheSelection) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {100, 100}, clicks);
    Tap({960, 540});
    EXPECT_EQ(Events().CurrentSelectedGameObject(), &button.Owner());
    EXPECT_TRUE(Events().IsAnySelected());
    Tap({10, 10});
    EXPECT_FALSE(Events().IsAnySelected());
}

TEST_F(UiTest, TouchesFromTheInputModuleAreRoutedAtTheStartOfTheFrame) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {100, 100}, clicks);
    InputState& input = InstallInput(world);
    Events();
    // Press and release are queued together but handled on separate frames. If they were merged
    // into one step, a quick tap could pass without any frame seeing the finger down.
    input.TouchDown(3, {960, 540});
    input.TouchUp(3, {960, 540});
    world.Step(0.02f);  // the touch is down on this frame
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Events().IsPointerOverGameObject(3));
    world.Step(0.02f);  // and released on this one
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Events().IsPointerOverGameObject(3)) << "code reading the release sees it";
    world.Step(0.02f);
    // The finger's state lasts through the frame of its release and is dropped on the following
    // one.
    EXPECT_FALSE(Events().IsPointerOverGameObject(3));
}

TEST_F(UiTest, MouseClicksAreRoutedWhenNoFingerIsDown) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {100, 100}, clicks);
    InputState& input = InstallInput(world);
    Events();
    input.MouseMove({960, 540});
    input.MouseButtonDown(0);
    world.Step(0.02f);
    input.MouseButtonUp(0);
    world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    // The mouse has pointer id -1. Unlike a finger it keeps a position after its button is
    // released, so this answer follows the cursor.
    EXPECT_TRUE(Events().IsPointerOverGameObject(-1)) << "the mouse hovers over the button";
    input.MouseMove({10, 10});
    world.Step(0.02f);
    EXPECT_FALSE(Events().IsPointerOverGameObject(-1));
}

}  // namespace
}  // namespace engine::ui
