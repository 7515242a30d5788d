/*
 * Renders a small fixed scene in a hidden window and checks the picture pixel by pixel. SetUp
 * opens the backend, then builds lit primitives in front of a camera and a canvas on top of them;
 * Frame steps and draws, and LastFrame gives the picture to sample. Positions in the tests are
 * worked out from the numbers in Build3d and BuildCanvas, so moving or recolouring something there
 * means changing the checks too. For 3D objects the camera itself converts a world point to the
 * pixel to read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DesktopFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::MakeRect;
using testing::ScreenPixel;

/// The fixture scene: lit and unlit primitives (one tinted) on the right, and on the left a
/// canvas whose units are screen pixels with rich text on a panel, a sprite, a plain quad,
/// a slider and a button.
class FixtureScene : public testing::WindowTest {
protected:
    static constexpr Color kPanel{0.1f, 0.1f, 0.12f, 1};
    static constexpr Color kMagenta{1, 0, 1, 1};

    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here, or the backend would be opened without a display.
        if (IsSkipped()) {
            return;
        }
        OpenBackend();
        Build3d();
        BuildCanvas();
    }

    void Build3d() {
        SceneObject& cam = SceneObject::Create("Camera");
        cam.SetTag("MainCamera");
        // The primitives stand around z = 0 and the camera looks towards +z, so the faces it sees
        // are those with the smaller z.
        cam.GetTransform().SetPosition({0, 0, -6});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
        SceneObject& sun = SceneObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({30, 0, 0});
        sun.AddComponent<DirectionalLight>();

        // All five renderers start with this one material. GetMaterial() gives a renderer one of
        // its own, so the tints below leave the sphere and cylinder white.
        auto shared = std::make_shared<Material>();
        struct Primitive {
            const char* name;
            std::shared_ptr<const Mesh> mesh;
            Vec3 position;
        };
        for (const Primitive& p :
             {Primitive{"Box", Mesh::Box({1.2f, 1.2f, 1.2f}), {1.8f, 0.8f, 0}},
              Primitive{"Sphere", Mesh::Sphere(0.7f), {4, 0.8f, 0}},
              Primitive{"Capsule", Mesh::Capsule(0.4f, 1.6f), {1.8f, -1.6f, 0}},
              Primitive{"Cylinder", Mesh::Cylinder(0.5f, 1.4f), {4, -1.6f, 0}},
              Primitive{"Ground", Mesh::Plane(20, 20), {0, -2.6f, 0}}}) {
            SceneObject& o = SceneObject::Create(p.name);
            o.GetTransform().SetPosition(p.position);
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = p.mesh;
            r.sharedMaterial = shared;
        }
        box = world.FindObject("Box")->GetComponent<MeshRenderer>();
        box->GetMaterial().color = {0.9f, 0.1f, 0.1f, 1};  // tints the box only
        world.FindObject("Ground")->GetComponent<MeshRenderer>()->GetMaterial().color = {0.3f, 0.5f,
                                                                                         0.6f, 1};
        world.FindObject("Capsule")->GetComponent<MeshRenderer>()->GetMaterial().color = {
            0.1f, 0.8f, 0.2f, 1};
    }

    void BuildCanvas() {
        SceneObject& root = world.CreateObjectWith<ui::RectTransform>("Canvas");
        ui::Canvas& canvas = root.AddComponent<ui::Canvas>();
        // Equal to the window size, so one canvas unit is one pixel and the layout numbers below
        // can be used as screen coordinates.
        canvas.referenceResolution = {kWidth, kHeight};
        ui::RectTransform& c = *canvas.Rect();

        ui::RectTransform& panel = MakeRect(world, "Panel", c, {10, 240}, {230, 110});
        panel.Owner().AddComponent<ui::Image>().color = kPanel;
        // Lies at (8, 8) inside the panel, which is at (10, 240), so on screen it starts at (18,
        // 248) and spans 214 x 94. The text checks use that rectangle.
        text = &MakeRect(world, "Title", panel, {8, 8}, {214, 94}).Owner().AddComponent<ui::Text>();
        text->SetFontSize(20);
        text->SetText(
            "<b>Dermaga</b> <i>pelabuhan</i>\n<color=#FFCC00>Hari 1</color> <size=28>Selamat "
            "datang!</size>");

        // A 2 x 2 sprite: red, green on the top row, blue, white below.
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->name = "checker";
        sprite->width = 2;
        sprite->height = 2;
        sprite->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // Stretches the 2 x 2 sprite to 80 x 80, so a sprite pixel becomes a 40 x 40 block; red,
        // for instance, fills x 20 to 60 and y 150 to 190.
        MakeRect(world, "Checker", c, {20, 110}, {80, 80})
            .Owner()
            .AddComponent<ui::Image>()
            .sprite = sprite;

        MakeRect(world, "Quad", c, {20, 20}, {80, 40}).Owner().AddComponent<ui::Image>().color =
            kMagenta;

        ui::RectTransform& bar = MakeRect(world, "Slider", c, {120, 30}, {120, 20});
        bar.Owner().AddComponent<ui::Image>().color = {0.4f, 0.4f, 0.4f, 1};
        ui::Slider& slider = bar.Owner().AddComponent<ui::Slider>();
        ui::RectTransform& fill = MakeRect(world, "Fill", bar, {0, 0}, {0, 0});
        // Anchored to opposite corners of the bar with no size of its own, the fill takes its
        // extent from the anchors.
        fill.SetAnchors({0, 0}, {1, 1});
        fill.Owner().AddComponent<ui::Image>().color = {0, 0.9f, 0.3f, 1};
        slider.fillRect = &fill.Owner();
        // A quarter of the 120 wide bar is 30, so the fill runs from x = 120 to 150 on screen.
        slider.SetValue(0.25f);

        ui::RectTransform& button = MakeRect(world, "Button", c, {120, 110}, {110, 44});
        button.Owner().AddComponent<ui::Image>().color = {0.15f, 0.45f, 0.85f, 1};
        button.Owner().AddComponent<ui::Button>();
        ui::RectTransform& label = MakeRect(world, "Label", button, {0, 0}, {0, 0});
        // Stretches the label over the whole button, so centring the text in the label centres it
        // on the button.
        label.SetAnchors({0, 0}, {1, 1});
        auto& labelText = label.Owner().AddComponent<ui::Text>();
        labelText.SetFontSize(22);
        labelText.SetAlignment(ui::TextAnchor::MiddleCenter);
        labelText.SetText("Mulai");
    }

    /// Pixels in a screen rectangle that differ from `background` by more than a little.
    static int CountDiffering(const PixelImage& image, Rect r, Color background) {
        int n = 0;
        // The upper edges are left out: y = 248 with a height of 94 covers rows 248 to 341.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                const std::uint8_t* p = ScreenPixel(image, x, y);
                // Sums the differences of the three colour channels, each from 0 to 1, and ignores
                // alpha. White on kPanel gives 0.9 + 0.9 + 0.88 = 2.68, while rounding and faint
                // glyph edges stay under the limit of 0.3.
                float d = std::abs(p[0] / 255.0f - background.r) +
                          std::abs(p[1] / 255.0f - background.g) +
                          std::abs(p[2] / 255.0f - background.b);
                n += d > 0.3f ? 1 : 0;
            }
        }
        return n;
    }

    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    ui::Text* text = nullptr;
};

TEST_F(FixtureScene, DrawsPrimitivesAndTheCanvasOverThem) {
    Frame();
    Frame();
    const PixelImage& image = backend->LastFrame();
    // The sampled coordinates assume this size, so the test ends here if the picture differs.
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(SavePng(image, ScreenshotPath()).Ok());

    // The plain quad covers exactly its rectangle.
    for (auto [x, y] : {std::pair{21, 21}, std::pair{60, 40}, std::pair{98, 58}}) {
        // The quad spans x 20 to 100 and y 20 to 60, so these points sit just inside two opposite
        // corners and in the middle.
        const std::uint8_t* p = ScreenPixel(image, x, y);
        EXPECT_GT(p[0], 245) << x << "," << y;
        EXPECT_LT(p[1], 10) << x << "," << y;
        EXPECT_GT(p[2], 245) << x << "," << y;
    }
    // Points about two pixels beyond the left, right and top edges, which would turn magenta if
    // the quad were shifted or too large.
    for (auto [x, y] : {std::pair{18, 40}, std::pair{102, 40}, std::pair{60, 62}}) {
        const std::uint8_t* p = ScreenPixel(image, x, y);
        EXPECT_FALSE(p[0] > 245 && p[1] < 10 && p[2] > 245) << "outside at " << x << "," << y;
    }

    // The sprite keeps its rows: its first row is drawn at the top.
    struct Expected {
        int x, y;
        std::uint8_t r, g, b;
    };
    // The points are the centres of the four 40 x 40 blocks, away from the borders where
    // neighbouring colours could mix.
    for (Expected e : {Expected{40, 170, 255, 0, 0}, Expected{80, 170, 0, 255, 0},
                       Expected{40, 130, 0, 0, 255}, Expected{80, 130, 255, 255, 255}}) {
        const std::uint8_t* p = ScreenPixel(image, e.x, e.y);
        EXPECT_NEAR(p[0], e.r, 8) << e.x << "," << e.y;
        EXPECT_NEAR(p[1], e.g, 8) << e.x << "," << e.y;
        EXPECT_NEAR(p[2], e.b, 8) << e.x << "," << e.y;
    }

    // The slider's fill covers a quarter of its bar.
    EXPECT_GT(ScreenPixel(image, 135, 40)[1], 200);
    EXPECT_LT(ScreenPixel(image, 135, 40)[0], 20);
    // 0.4 x 255 = 102. At x = 200 the point is well past the fill's end at 150.
    EXPECT_NEAR(ScreenPixel(image, 200, 40)[1], 102, 4) << "the bar's grey beyond the fill";

    // The texts leave ink on their panels, the coloured run in its colour.
    Rect title{18, 248, 214, 94};
    int ink = CountDiffering(image, title, kPanel);
    EXPECT_GT(ink, 800) << "the title is drawn";
    // Half of the title's area is 10058 pixels; a solid rectangle drawn in place of glyphs would
    // go over it.
    EXPECT_LT(ink, 214 * 94 / 2) << "as letters, not as a block";
    int yellow = 0;
    for (int y = 248; y < 342; ++y) {
        for (int x = 18; x < 232; ++x) {
            const std::uint8_t* p = ScreenPixel(image, x, y);
            // #FFCC00 is (255, 204, 0). The low limit on blue keeps out the white text, and the
            // slack on red and green lets softened edges count.
            yellow += p[0] > 200 && p[1] > 150 && p[2] < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 40) << "the <color> run";
    EXPECT_GT(CountDiffering(image, {135, 120, 80, 24}, {0.15f, 0.45f, 0.85f, 1}), 150)
        << "the button's label";
    // Three pixels in from the button's lower-left corner, clear of the centred label; 0.85 x 255
    // is about 217.
    const std::uint8_t* buttonCorner = ScreenPixel(image, 123, 113);
    EXPECT_NEAR(buttonCorner[2], 217, 6) << "the button's own colour";

    // The tinted box is red, the others keep the shared white material.
    Vec3 boxPoint = camera->WorldToScreenPoint({1.8f, 0.8f, -0.6f});
    // The world point is the middle of the box's near face: centre z = 0 less half the depth of
    // 1.2. The camera's screen point has its origin at the bottom left, as ScreenPixel expects.
    const std::uint8_t* red =
        ScreenPixel(image, static_cast<int>(boxPoint.x), static_cast<int>(boxPoint.y));
    EXPECT_GT(red[0], 150);
    EXPECT_LT(red[1], 60);
    Vec3 spherePoint = camera->WorldToScreenPoint({4, 0.8f, -0.7f});
    // The sphere's radius is 0.7, so z = -0.7 is on its near side.
    const std::uint8_t* white =
        ScreenPixel(image, static_cast<int>(spherePoint.x), static_cast<int>(spherePoint.y));
    EXPECT_GT(white[0], 150);
    // Shading changes the brightness, so the test for white is that red and blue stay close to
    // each other.
    EXPECT_NEAR(white[0], white[2], 12);
    EXPECT_EQ(ScreenPixel(image, 630, 350)[2], 128) << "the camera's background";
}

TEST_F(FixtureScene, TintingAtRunTimeShowsOnTheNextFrame) {
    Frame();
    Vec3 p = camera->WorldToScreenPoint({1.8f, 0.8f, -0.6f});
    // Neither camera nor box moves, so the same pixel can be read again after the colour change.
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_GT(ScreenPixel(backend->LastFrame(), x, y)[0], 150);
    // Changes the material in place with no further call, so the renderer has to read the colour
    // anew when it draws.
    box->GetMaterial().color = {0.1f, 0.2f, 0.95f, 1};
    Frame();
    const std::uint8_t* now = ScreenPixel(backend->LastFrame(), x, y);
    EXPECT_LT(now[0], 60);
    EXPECT_GT(now[2], 150);
}

TEST_F(FixtureScene, TextIsMeasuredWithTheFontsItIsDrawnWith) {
    Frame();
    // Real metrics replace the approximate ones (0.5 x size per character) at Open.
    const ui::TextLayout& layout = text->Layout();
    // The runs are indexed below, and the bold and italic tags must have split the first line in
    // two.
    ASSERT_GE(layout.runs.size(), 2u);
    const ui::TextRun& bold = layout.runs[0];
    EXPECT_EQ(bold.text, "Dermaga");
    // The approximate width would be 0.5 x 20 x 7 = 70 for the seven letters at size 20.
    EXPECT_NE(bold.width, 0.5f * 20 * 7);
    // The drawn ink of the first line ends where the layout says the line does.
    const PixelImage& image = backend->LastFrame();
    float lineEnd = 0;
    for (const ui::TextRun& run : layout.runs) {
        // Runs with the same top belong to the first line; the largest right edge among them is
        // where that line ends.
        if (run.topLeft.y == bold.topLeft.y) {
            lineEnd = std::max(lineEnd, run.topLeft.x + run.width);
        }
    }
    int rightmostInk = 0;
    // The title's top pixel row is 248 + 94 - 1 = 341, and the scan goes down from there by one
    // line height.
    int top = 248 + 94 - 1, bottom = top - static_cast<int>(bold.lineHeight);
    for (int y = bottom; y <= top; ++y) {
        // Scans to the panel's right edge at 240, past the text's own edge at 232, so ink running
        // over would be noticed. Subtracting 18 turns a screen x into the layout's x.
        for (int x = 18; x < 240; ++x) {
            const std::uint8_t* px = ScreenPixel(image, x, y);
            // The panel's red is about 26, so this picks pixels that are largely covered by a
            // glyph.
            if (px[0] > 128) {
                rightmostInk = std::max(rightmostInk, x - 18);
            }
        }
    }
    // Allows 3 pixels, as a glyph's ink need not end exactly where its advance width does.
    EXPECT_NEAR(static_cast<float>(rightmostInk), lineEnd, 3);
}

}  // namespace
}  // namespace engine
