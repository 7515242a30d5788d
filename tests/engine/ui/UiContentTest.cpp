/*
 * Loads the Dialog template from the fixtures folder, instantiates it in a fresh world and checks
 * the resulting objects, rectangles, widgets and sprite. The fixture first points the pack at the
 * folder, registers the UI component types and creates a scene. The expected numbers mirror the
 * template file, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContent.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {
namespace {

class UiContentTest : public ::testing::Test {
protected:
    UiContentTest() {
        pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
        RegisterUiTypes(pack.Components());
        world.Scenes().CreateScene("UI");
    }
    World world;
    // Bound to a service of world, so it must stay declared after it: members are initialised in
    // declaration order.
    ContentPack& pack = world.Service<ContentPack>();
    LogCapture log;
};

TEST_F(UiContentTest, TemplateBuildsRectTransformsAndWidgetsFromTheFile) {
    auto dialog = pack.Assets().Get<SceneTemplate>("Dialog");
    ASSERT_TRUE(dialog.Ok()) << dialog.Message();
    auto made = pack.Instantiate(dialog.Value());
    ASSERT_TRUE(made.Ok()) << made.Message();

    SceneObject* root = made.Value();
    ASSERT_NE(root->GetTransformAs<RectTransform>(), nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);

    SceneObject* panel = UiQuery::Find(world, "DialogCanvas/Panel");
    ASSERT_NE(panel, nullptr);
    // The right edge lies at 100 + 1720 = 1820 and the top at 50 + 980 = 1030.
    EXPECT_EQ(*UiQuery::ScreenRect(*panel), (Rect{100, 50, 1720, 980}));
    EXPECT_EQ(panel->GetComponent<Image>()->color,
              (Color{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}));
    EXPECT_EQ(panel->GetComponent<Image>()->sprite->width, 2);

    SceneObject* ok = UiQuery::Find(world, "Ok");
    ASSERT_NE(ok, nullptr);
    // Centred across the panel, as 810 + 300 / 2 = 960 = 100 + 1720 / 2, with its lower edge 70 -
    // 50 = 20 above the panel's.
    EXPECT_EQ(*UiQuery::ScreenRect(*ok), (Rect{810, 70, 300, 45}));
    auto* button = ok->GetComponent<Button>();
    // Compares pointers: the button has to refer to the Image on its own object, not to an equal
    // one elsewhere.
    EXPECT_EQ(button->TargetGraphic(), ok->GetComponent<Image>());
    EXPECT_FALSE(UiQuery::IsInteractable(*ok));
    EXPECT_EQ(UiQuery::TextOf(*ok), "Ya");
    EXPECT_EQ(button->GetText()->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(button->GetText()->FontSize(), 36);

    auto* grid = UiQuery::Find(world, "Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_FLOAT_EQ(grid->padding.left, 5);
    EXPECT_FLOAT_EQ(UiQuery::Find(world, "Bar")->GetComponent<Slider>()->Value(), 10)
        << "a value from the file is clamped when the slider wakes";
}

}  // namespace
}  // namespace engine::ui
