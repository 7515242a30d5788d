/*
 * Builds small canvas hierarchies, turns them into draw lists with BuildDrawList and compares the
 * result with positions worked out by hand. The order array gives the paint sequence, and each
 * entry's kind and index point into the separate quad or text array. On the fixture's default
 * screen one canvas unit is one pixel, y grows upwards and an object at {0, 0} is centred on (960,
 * 540). Components are set up first and the list is built afterwards, so a later change shows up
 * only after another build.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Only the pixel size matters to these tests: slicing divides borders by it and aspect fitting
// takes its ratio.
SpritePtr MakeSprite(int w, int h) {
    return std::make_shared<Sprite>(Sprite{{w, h, {}}, "icon", {}});
}

TEST_F(UiTest, DrawOrderIsHierarchyOrderWithLaterSiblingsOnTop) {
    Image& back = MakeImage("Back", {0, 0}, {400, 400});
    Image& child = MakeImage("Child", {0, 0}, {100, 100}, back.Rect());
    Text& label = MakeRect("Label", {0, 0}, {200, 50}).Owner().AddComponent<Text>();
    label.SetText("Hari-3");
    Image& front = MakeImage("Front", {0, 0}, {50, 50});
    back.color = {1, 0, 0, 1};
    child.color = {0, 1, 0, 1};
    front.color = {0, 0, 1, 1};

    DrawList list;
    BuildDrawList(world, list);
    ASSERT_EQ(list.order.size(), 4u);
    EXPECT_EQ(list.order[2].kind, DrawList::Kind::Text);
    EXPECT_EQ(list.quads[list.order[0].index].color, back.color);
    EXPECT_EQ(list.quads[list.order[1].index].color, child.color);
    EXPECT_EQ(list.quads[list.order[3].index].color, front.color);
    // The index is local to the text array: this entry is third in paint order yet refers to a
    // text run, not to a third quad.
    const DrawTextRun& run = list.texts[list.order[2].index];
    EXPECT_EQ(run.text, "Hari-3");
    // The origin is the rectangle's upper-left corner: 960 - 200 / 2 = 860 and 540 + 50 / 2 = 565.
    EXPECT_EQ(run.origin, (Vec2{860, 565}));
    EXPECT_FLOAT_EQ(run.pixelSize, 14);
}

TEST_F(UiTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    // Canvas units are screen pixels here; the rectangle's lower-left corner is (860, 490).
    Image& panel = MakeImage("Panel", {0, 0}, {200, 100});
    panel.sprite = MakeSprite(40, 20);
    panel.type = ImageType::Sliced;
    panel.border = {10, 10, 5, 5};
    // The scale enlarges the drawn border but not the part of the sprite it shows: 10 sprite
    // pixels become 20 units, while the uv width stays 10 / 40 = 0.25.
    panel.borderScale = 2;
    DrawList list;
    BuildDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 9u);
    // Bottom-left corner: 20 x 10 units showing the sprite's lower-left 10 x 5 pixels.
    const DrawQuad& corner = list.quads[0];
    EXPECT_EQ(corner.corners[0], (Vec2{860, 490}));
    EXPECT_EQ(corner.corners[2], (Vec2{880, 500}));
    // Corners count y upwards but uv counts it downwards, so the sprite's bottom quarter starts at
    // v = 0.75.
    EXPECT_EQ(corner.uv, (Rect{0, 0.75f, 0.25f, 0.25f}));
    // The middle stretches over what is left and shows the sprite's middle.
    const DrawQuad& middle = list.quads[4];
    EXPECT_EQ(middle.corners[0], (Vec2{880, 500}));
    // The upper-right corner of the middle is the panel's (1060, 590) less the 20 x 10 border:
    // (1040, 580).
    EXPECT_EQ(middle.corners[2], (Vec2{1040, 580}));
    EXPECT_EQ(middle.uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    // Top-right corner.
    EXPECT_EQ(list.quads[8].corners[2], (Vec2{1060, 590}));
    EXPECT_EQ(list.quads[8].uv, (Rect{0.75f, 0, 0.25f, 0.25f}));
}

TEST_F(UiTest, ASlicedBorderWiderThanItsRectangleShrinksAndAnEmptyOneDrawsWhole) {
    Image& thin = MakeImage("Thin", {0, 0}, {30, 100});
    thin.sprite = MakeSprite(40, 40);
    thin.type = ImageType::Sliced;
    // The side borders ask for 20 + 20 = 40 units of a 30-unit width, so each is cut to 15. The
    // height of 100 has room for its borders, which leaves 2 columns of 3 rows.
    thin.border = {20, 20, 10, 10};
    DrawList list;
    BuildDrawList(world, list);
    // Left and right columns share the 30 units; no middle column is left.
    ASSERT_EQ(list.quads.size(), 6u);
    EXPECT_FLOAT_EQ(list.quads[0].corners[2].x - list.quads[0].corners[0].x, 15);

    thin.border = {};
    // Building into the same list replaces its contents; if it appended, the count below would be
    // 7 and not 1.
    BuildDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].uv, (Rect{0, 0, 1, 1}));
}

TEST_F(UiTest, HiddenObjectsAndDisabledGraphicsAreNotDrawn) {
    Image& panel = MakeImage("Panel", {0, 0}, {400, 400});
    MakeImage("Inside", {0, 0}, {10, 10}, panel.Rect());
    Image& off = MakeImage("Off", {0, 0}, {10, 10});
    // Two separate ways of hiding are covered: disabling one graphic, and deactivating an object,
    // which takes the active child inside it out of the list too.
    off.SetEnabled(false);
    panel.Owner().SetActive(false);
    DrawList list;
    BuildDrawList(world, list);
    EXPECT_TRUE(list.order.empty());
}

TEST_F(UiTest, QuadsCarryCornersSpriteTintAndScaledTextSize) {
    world.screenWidth = 960;
    world.screenHeight = 540;  // half the reference size
    Image& icon = MakeImage("Icon", {100, 0}, {200, 100});
    icon.sprite = MakeSprite(64, 64);
    // The square sprite is limited by the height of 100, giving x 1010..1110 and y 490..590 in
    // canvas units. The half-size screen halves these to 505..555 and 245..295.
    icon.preserveAspect = true;
    icon.color = {1, 1, 1, 0.5f};
    Button& button = icon.Owner().AddComponent<Button>();
    button.SetInteractable(false);
    Text& text = MakeRect("T", {0, 0}, {100, 100}).Owner().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("x");

    DrawList list;
    BuildDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& q = list.quads[0];
    // Fitted to 100 x 100 in a 200 x 100 rectangle, centred on (1060, 540) in canvas units.
    EXPECT_EQ(q.corners[0], (Vec2{505, 245}));
    EXPECT_EQ(q.corners[2], (Vec2{555, 295}));
    EXPECT_EQ(q.sprite, icon.sprite);
    // The button's state tint multiplies the image's own colour, so the icon's alpha of 0.5 still
    // counts while disabled.
    EXPECT_FLOAT_EQ(q.color.a, 0.5f * button.colors.disabled.a);
    // Text is scaled like the quads: font size 40 at a canvas scale of 0.5 gives 20 pixels, with a
    // line height 1.2 times that.
    EXPECT_FLOAT_EQ(list.texts[0].pixelSize, 20);
    EXPECT_FLOAT_EQ(list.texts[0].lineHeight, 24);
}

TEST_F(UiTest, MaskClipsTheDrawsOfItsChildren) {
    RectTransform& viewport = MakeRect("Viewport", {0, 0}, {100, 100});
    viewport.Owner().AddComponent<RectMask>();
    MakeImage("Item", {0, 0}, {400, 50}, &viewport);
    MakeImage("Outside", {0, 0}, {400, 50});
    DrawList list;
    BuildDrawList(world, list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_TRUE(list.quads[0].clip.active);
    // The quad keeps its full width of 400 and carries the viewport's rectangle as its clip: 960 -
    // 50 = 910 and 540 - 50 = 490.
    EXPECT_EQ(list.quads[0].clip.rect, (Rect{910, 490, 100, 100}));
    EXPECT_FALSE(list.quads[1].clip.active);
}

TEST_F(UiTest, RichTextRunsKeepTheirOwnColourUnderTheTint) {
    Text& text = MakeRect("T", {0, 0}, {500, 100}).Owner().AddComponent<Text>();
    text.color = {0, 0, 0, 1};
    // The tint multiplies whichever colour a run ends up with. The tag replaces the black base
    // colour for "b", yet both runs get the alpha of 0.5.
    text.SetTint({1, 1, 1, 0.5f});
    text.SetText("a<color=red>b</color>");
    DrawList list;
    BuildDrawList(world, list);
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_EQ(list.texts[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(list.texts[1].color, (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace engine::ui
