/*
 * Checks how a slider clamps, rounds and reports its value, sizes its fill and follows the
 * pointer. The fixture builds a 200 by 20 bar at the centre of a 1920 by 1080 canvas, so the bar
 * covers x 860 to 1060, and the pixel positions in the tests follow from that. A listener records
 * the notified values in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

class SliderTest : public testing::UiTest {
protected:
    SliderTest() {
        Image& back = MakeImage("Bar", {0, 0}, {200, 20});
        slider = &back.Owner().AddComponent<Slider>();
        RectTransform& area = MakeRect("FillArea", {}, {}, back.Rect());
        // Corner-to-corner anchors with no extra size make the area cover the whole bar. The fill
        // below gets no size of its own either, so any width it shows comes from its anchors.
        area.SetAnchors({0, 0}, {1, 1});
        area.SetSizeDelta({0, 0});
        Image& fill = MakeImage("Fill", {}, {}, &area);
        fill.Rect()->SetSizeDelta({0, 0});
        slider->fillRect = &fill.Owner();
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    slider->SetRange(0, 100);
    struct Case {
        float set, expected;
    };
    for (const Case& c : {Case{50, 50}, Case{150, 100}, Case{-5, 0}, Case{100, 100}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
    }
    // Four calls give four entries because each one changes the value; the SetRange before them
    // adds none.
    EXPECT_EQ(heard, (std::vector<float>{50, 100, 0, 100})) << "no notice without a change";
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndWholeNumbersRound) {
    slider->SetRange(0, 100);
    slider->SetValue(80);
    slider->SetMaxValue(60);
    EXPECT_FLOAT_EQ(slider->Value(), 60);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 13);
    slider->SetRange(10, 5);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 10) << "a maximum below the minimum is raised to it";
}

TEST_F(SliderTest, FillFollowsTheValue) {
    slider->SetRange(0, 100);
    slider->SetValue(25);
    Rect fill = slider->fillRect->GetTransformAs<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(fill.x, 860);
    EXPECT_FLOAT_EQ(fill.width, 50);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueOnlyWhenInteractable) {
    slider->SetRange(0, 10);
    // Positions map to the range by (x - 860) / 200: 910 gives 0.25, so 2.5 of 10, and 1060 gives
    // 10.
    Events().PointerDown(0, {910, 540});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    Events().PointerMove(0, {1010, 540});
    Events().PointerMove(0, {1060, 540});
    Events().PointerUp(0, {1060, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetInteractable(false);
    // The left end of the bar would set 0 if the slider still took input.
    Tap({860, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

}  // namespace
}  // namespace engine::ui
