/*
 * Draws hand-built UI lists in a real window and reads the pixels back, then measures text from
 * font files with no window at all. AddQuad() and AddText() append an item together with its place
 * in the drawing order, and Draw() renders the world, puts the list over it and returns the
 * picture. The UI renderer keeps its texts, atlas pages and sprite textures between draws, and
 * several tests check what stays there and what is dropped. Positions are screen pixels with y up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DesktopFixture.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlUiRenderer.h"

namespace engine {
namespace {

using testing::ScreenPixel;

/// Draws hand-made draw lists over a black picture (no camera).
class UiRendererTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so without this test a
        // window would be opened for a skipped test.
        if (!IsSkipped()) {
            OpenBackend();
        }
    }

    PixelImage Draw(const ui::DrawList& list) {
        int w = world.screenWidth, h = world.screenHeight;
        // The world goes first because it paints the whole picture; drawn second, it would cover
        // the list. The pixels are read after both.
        backend->Renderer()->Render(world, w, h);
        backend->UiRenderer()->Draw(list, w, h);
        return backend->Renderer()->ReadPixels(w, h);
    }

    static void AddQuad(ui::DrawList& list, Rect r, Color color, ui::SpritePtr sprite = nullptr,
                        ui::Clip clip = {}) {
        ui::DrawQuad& q = list.quads.emplace_back();
        // The corners run from the bottom left up, across and down again.
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x, r.YMax()};
        q.corners[2] = {r.XMax(), r.YMax()};
        q.corners[3] = {r.XMax(), r.y};
        q.sprite = std::move(sprite);
        q.color = color;
        q.clip = clip;
        // The order entry refers to the quad by its index, so it has to follow the append. Quads
        // and texts share this one order, which is how a list says what lies over what.
        list.order.push_back(
            {ui::DrawList::Kind::Quad, static_cast<std::uint32_t>(list.quads.size() - 1)});
    }

    static void AddText(ui::DrawList& list, std::string text, Vec2 topLeft, float size,
                        Color color = Color::White(), bool bold = false, bool italic = false) {
        ui::DrawTextRun& t = list.texts.emplace_back();
        t.text = std::move(text);
        // The text hangs down from this point: it is the top left corner, not the baseline.
        t.origin = topLeft;
        t.pixelSize = size;
        t.lineHeight = size * 1.362f;
        t.bold = bold;
        t.italic = italic;
        t.color = color;
        list.order.push_back(
            {ui::DrawList::Kind::Text, static_cast<std::uint32_t>(list.texts.size() - 1)});
    }

    static ui::SpritePtr SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto s = std::make_shared<ui::Sprite>();
        s->name = "solid";
        s->width = 4;
        s->height = 4;
        // 16 opaque pixels fill the stated 4 x 4 size exactly; a sprite whose bytes do not match
        // its size is not drawn from its pixels.
        for (int i = 0; i < 16; ++i) {
            s->rgba.insert(s->rgba.end(), {r, g, b, 255});
        }
        return s;
    }

    /// Pixels brighter than `level` in the red channel within a screen rectangle.
    static int Ink(const PixelImage& image, Rect r, int level = 100) {
        int n = 0;
        // The far edges are left out, so rectangles that touch never count a pixel twice.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                n += ScreenPixel(image, x, y)[0] > level ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(UiRendererTest, LabelsAndPlainQuadsShareOneDrawCall) {
    ui::DrawList list;
    for (int i = 0; i < 300; ++i) {
        // Ten columns of 64 and thirty rows of 12 fill 640 x 360; item 299 lands at (576, 348),
        // where the last check looks.
        float x = static_cast<float>(i % 10) * 64, y = static_cast<float>(i / 10) * 12;
        AddQuad(list, {x, y, 60, 11}, {0.2f, 0.2f, 0.3f, 1});
        AddText(list, "Item " + std::to_string(i), {x, y + 11}, 9);
    }
    PixelImage image = Draw(list);
    // Quads and labels take turns in the list, so one call means that both draw from the same
    // texture; a switch at each item would need up to 600 calls.
    EXPECT_EQ(backend->UiRenderer()->LastDrawCalls(), 1);
    EXPECT_EQ(backend->UiRenderer()->CachedTextCount(), 300);
    EXPECT_GT(Ink(image, {0, 0, 60, 11}), 5) << "the first label";
    EXPECT_GT(Ink(image, {576, 348, 60, 11}), 5) << "the last label";
}

TEST_F(UiRendererTest, AFullAtlasDropsItsLeastRecentlyUsedPage) {
    // Large labels fill a page in a few dozen; frames of fresh ones fill all pages and more.
    for (int frame = 0; frame < 12; ++frame) {
        ui::DrawList list;
        for (int i = 0; i < 40; ++i) {
            // The numbers run on from frame to frame, so no label comes twice and none can be
            // taken from the cache.
            AddText(list, "Label " + std::to_string(frame * 40 + i), {0, 200}, 200);
        }
        Draw(list);
        EXPECT_LE(backend->UiRenderer()->AtlasPageCount(), 4);
    }
    ui::DrawList last;
    AddText(last, "Hari 9", {10, 300}, 120);
    PixelImage image = Draw(last);
    EXPECT_GT(Ink(image, {10, 100, 300, 200}), 500) << "new text is still drawn";
    // Dropping a page must also drop the texts on it: 481 different ones have been drawn by now,
    // and at most 160 may remain.
    EXPECT_LE(backend->UiRenderer()->CachedTextCount(), 4 * 40);
}

TEST_F(UiRendererTest, ALineWiderThanAnAtlasPageIsCutAndLeavesPlainQuadsAlone) {
    ui::DrawList list;
    AddText(list, std::string(400, 'W'), {0, 300}, 100);
    AddQuad(list, {300, 20, 50, 50}, {1, 0, 0, 1});
    PixelImage image = Draw(list);
    EXPECT_GT(Ink(image, {0, 180, 640, 120}), 10000);
    // Text and plain quads can share an atlas page, so glyph pixels spilling out of the long
    // line's place could tint this quad; exact red shows that they did not.
    const std::uint8_t* quad = ScreenPixel(image, 325, 45);
    EXPECT_EQ(quad[0], 255);
    EXPECT_EQ(quad[1], 0);
}

TEST_F(UiRendererTest, SpriteTexturesFollowTheirSprites) {
    Rect where{100, 100, 50, 50};
    ui::DrawList list;
    ui::SpritePtr red = SolidSprite(255, 0, 0);
    AddQuad(list, where, Color::White(), red);
    PixelImage image = Draw(list);
    EXPECT_EQ(ScreenPixel(image, 125, 125)[0], 255);

    // Another sprite (maybe at the freed address) shows its own pixels, never the old ones.
    list.Clear();
    // The list and `red` both held the old sprite. With both let go, nothing in the test keeps it
    // alive, and the new one may take over its address.
    red.reset();
    AddQuad(list, where, {1, 1, 1, 1}, SolidSprite(0, 255, 0));
    image = Draw(list);
    const std::uint8_t* p = ScreenPixel(image, 125, 125);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);

    // Pixels that do not match the stated size are not read: the quad shows its colour.
    auto broken = std::make_shared<ui::Sprite>(ui::Sprite{{64, 64, {1, 2, 3}}, "broken", {}});
    list.Clear();
    // 64 x 64 pixels would need 16384 bytes and the sprite has three, so an upload would read far
    // past the end.
    AddQuad(list, where, {0, 0, 1, 1}, broken);
    image = Draw(list);
    p = ScreenPixel(image, 125, 125);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 255);
}

// The game's own portraits and logos over a dialogue panel: each figure shows, and the panel
// shows through around it, so the palette files keep their transparency all the way to the
// screen. The picture is saved to be looked at.
TEST_F(UiRendererTest, TheContentPacksPortraitsAndLogosBlendOverAPanel) {
    AssetDatabase assets(DERMAGA_CONTENT_DIR);
    auto sprite = [&](const char* name) -> ui::SpritePtr {
        auto found = assets.Get<SpriteImage>(name);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing sprite is
        // recorded as a failure and a null one goes on, which draws a plain quad.
        EXPECT_TRUE(found.Ok()) << found.Message();
        return found.Ok() ? found.Value() : nullptr;
    };
    const Color panel{0.12f, 0.23f, 0.37f, 1};
    ui::DrawList list;
    AddQuad(list, {0, 0, kWidth, kHeight}, panel);
    const char* portraits[] = {"avatar_female_dock", "portrait_hasan_worried", "portrait_sri"};
    for (int i = 0; i < 3; ++i) {
        AddQuad(list, {20.0f + 205 * i, 20, 190, 190}, Color::White(), sprite(portraits[i]));
    }
    const char* logos[] = {"K_logo", "L_logo", "M_logo", "P_logo", "R_logo"};
    for (int i = 0; i < 5; ++i) {
        AddQuad(list, {20.0f + 90 * i, 250, 80, 80}, Color::White(), sprite(logos[i]));
    }
    PixelImage image = Draw(list);
    EXPECT_TRUE(SavePng(image, ScreenshotPath()).Ok());

    auto isPanel = [&](int x, int y) {
        const std::uint8_t* p = ScreenPixel(image, x, y);
        // The panel's colour in bytes: 0.12, 0.23 and 0.37 times 255 round to 31, 59 and 94. A
        // difference of 2 is allowed for blending and rounding.
        return std::abs(p[0] - 31) <= 2 && std::abs(p[1] - 59) <= 2 && std::abs(p[2] - 94) <= 2;
    };
    for (int i = 0; i < 3; ++i) {
        // Each portrait covers 190 pixels from (20 + 205 * i, 20). The first point is 4 in from
        // the left edge and 5 below the top, the second is near the middle.
        EXPECT_TRUE(isPanel(24 + 205 * i, 205)) << portraits[i] << ": corner hides the panel";
        EXPECT_FALSE(isPanel(125 + 205 * i, 115)) << portraits[i] << ": no face";
    }
    for (int i = 0; i < 5; ++i) {
        // The logos are 80 wide and start at y 250, so these points are 2 pixels inside the lower
        // left corner and at the exact middle.
        EXPECT_TRUE(isPanel(22 + 90 * i, 252)) << logos[i] << ": corner hides the panel";
        EXPECT_FALSE(isPanel(60 + 90 * i, 290)) << logos[i] << ": no badge";
    }
}

TEST_F(UiRendererTest, AQuadShowsThePartOfItsSpriteItsUvsName) {
    // A 2 x 2 sprite: red and green on the top row, blue and white below.
    auto sprite = std::make_shared<ui::Sprite>(ui::Sprite{
        {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}}, "four", {}});
    ui::DrawList list;
    AddQuad(list, {100, 100, 40, 40}, Color::White(), sprite);
    // AddQuad() leaves the UVs at their default, so they are set on the quad just added. v counts
    // down from the sprite's top row; counted from the bottom, this quad would come out white and
    // the next one red.
    list.quads.back().uv = {0.5f, 0, 0.5f, 0.5f};  // the top-right pixel
    AddQuad(list, {200, 100, 40, 40}, Color::White(), sprite);
    list.quads.back().uv = {0, 0.5f, 0.5f, 0.5f};  // the bottom-left pixel
    PixelImage image = Draw(list);
    const std::uint8_t* green = ScreenPixel(image, 120, 120);
    EXPECT_LT(green[0], 40);
    EXPECT_GT(green[1], 200);
    const std::uint8_t* blue = ScreenPixel(image, 220, 120);
    EXPECT_LT(blue[0], 40);
    EXPECT_GT(blue[2], 200);
}

TEST_F(UiRendererTest, ClipsCutQuadsAndTexts) {
    struct Case {
        ui::Clip clip;
        bool insideDrawn, outsideDrawn;
    };
    // The flag turns a clip on. An unset clip cuts nothing, one 50 wide keeps x 100 to 150 and so
    // splits the two points at 120 and 170, and an empty one that is on hides the whole quad.
    for (Case c : {Case{{}, true, true}, Case{{{100, 100, 50, 100}, true}, true, false},
                   Case{{{100, 100, 0, 0}, true}, false, false}}) {
        ui::DrawList list;
        AddQuad(list, {100, 100, 100, 100}, {1, 0, 0, 1}, nullptr, c.clip);
        PixelImage image = Draw(list);
        EXPECT_EQ(ScreenPixel(image, 120, 150)[0] == 255, c.insideDrawn);
        EXPECT_EQ(ScreenPixel(image, 170, 150)[0] == 255, c.outsideDrawn);
    }
    ui::DrawList list;
    AddText(list, "Dermaga", {100, 200}, 40);
    // The clip ends at x 160, partway through the word, so there must be ink before that edge and
    // none after it.
    list.texts[0].clip = {{100, 100, 60, 100}, true};
    PixelImage image = Draw(list);
    EXPECT_GT(Ink(image, {100, 140, 60, 60}), 50);
    EXPECT_EQ(Ink(image, {160, 100, 200, 100}), 0);
}

TEST_F(UiRendererTest, TextStylesAndColoursShow) {
    ui::DrawList list;
    AddText(list, "Pelabuhan", {10, 350}, 30);
    AddText(list, "Pelabuhan", {10, 300}, 30, Color::White(), true);
    AddText(list, "Pelabuhan", {10, 250}, 30, Color::White(), false, true);
    AddText(list, "Pelabuhan", {10, 200}, 30, {0, 1, 0, 1});
    PixelImage image = Draw(list);
    // Each line hangs from its top at 350, 300, 250 or 200, and each band covers the 40 pixels
    // below that, so no line is counted in another's band.
    int regular = Ink(image, {0, 310, 300, 40}), bold = Ink(image, {0, 260, 300, 40});
    EXPECT_GT(bold, regular * 1.2) << "bold strokes are heavier";
    int italic = Ink(image, {0, 210, 300, 40});
    EXPECT_GT(italic, 100);
    EXPECT_EQ(Ink(image, {0, 160, 300, 40}), 0) << "green text has no red";
    int green = 0;
    for (int y = 160; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            green += ScreenPixel(image, x, y)[1] > 100 ? 1 : 0;
        }
    }
    // Colour must not change the letters' shape: counted in the green channel, the green line has
    // about as many pixels as the white one has in red, within a tenth.
    EXPECT_NEAR(green, regular, regular / 10);
}

TEST(TtfTextMetrics, WidthsScaleWithTheSizeAndUnknownFamiliesUseTheDefault) {
    auto fonts = std::make_shared<FontLibrary>();
    TtfTextMetrics metrics(fonts);
    std::string text = "Selamat datang di pelabuhan";
    float at14 = metrics.Width(text, {"", 14});
    EXPECT_GT(at14, 100);
    EXPECT_NEAR(metrics.Width(text, {"", 28}), 2 * at14, 0.03f * 2 * at14);
    // The close tolerance asks that 14.4 measure as 14 does, scaled by 14.4 / 14, whereas doubling
    // the size may be off by 3 percent.
    EXPECT_NEAR(metrics.Width(text, {"", 14.4f}), at14 * 14.4f / 14, 0.01f);
    EXPECT_GT(metrics.Width(text, {"", 14, true}), at14);
    EXPECT_FLOAT_EQ(metrics.Width(text, {"NoSuchFamily", 14}), at14);
    EXPECT_EQ(metrics.Width("", {"", 14}), 0);
    EXPECT_GT(metrics.LineHeight({"", 20}), 20);
}

TEST(TtfTextMetrics, AFontFileThatCannotOpenWarnsOnceAndFallsBack) {
    auto fonts = std::make_shared<FontLibrary>();
    fonts->AddFamily("Missing", "/nonexistent/Missing.ttf");
    TtfTextMetrics metrics(fonts);
    // Capturing starts after the family is added, so the warning counted below comes from
    // measuring: the file is first tried when a width or height is asked for.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Without the font, each letter counts as half the size, so 4 * 5 = 20, and a line as 1.2
        // times the size, 12.
        EXPECT_FLOAT_EQ(metrics.Width("abcd", {"Missing", 10}), 20);
        EXPECT_FLOAT_EQ(metrics.LineHeight({"Missing", 10}), 12);
    }
    // Six calls meet the missing file and one warning comes out, so the failure is remembered and
    // not reported each time.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/Missing.ttf"));
}

}  // namespace
}  // namespace engine
