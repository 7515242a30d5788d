/*
 * Checks the lookups and taps that UiQuery offers on a small tree: a canvas, a panel, a button and
 * its label. Widgets are found by name or path, read as displayed text and screen rectangles, and
 * tapped through a call that reports refusal as a Status. The button's listener increments the
 * fixture's click counter.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {
namespace {

class UiQueryTest : public testing::UiTest {
protected:
    UiQueryTest() {
        RectTransform& panel = MakeRect("Panel", {0, 0}, {600, 400});
        ok = &MakeButton("Ok", {0, -100}, {200, 80}, clicks, &panel);
        // The label hangs under the button's own rectangle, so reading the button's text has to
        // look into its child.
        Text& label = MakeRect("Label", {0, 0}, {200, 80}, ok->GetImage()->Rect())
                          .Owner()
                          .AddComponent<Text>();
        label.SetText("<b>OK</b>");
    }
    int clicks = 0;
    Button* ok = nullptr;
};

TEST_F(UiQueryTest, FindsWidgetsByPathOrNameAndReadsThem) {
    SceneObject* byPath = UiQuery::Find(world, "Canvas/Panel/Ok");
    ASSERT_EQ(byPath, &ok->Owner());
    EXPECT_EQ(UiQuery::Find(world, "Ok"), byPath);
    // Ok exists, but a path may not skip the Panel level.
    EXPECT_EQ(UiQuery::Find(world, "Canvas/Ok"), nullptr);
    EXPECT_EQ(UiQuery::Find(world, "Missing"), nullptr);
    EXPECT_EQ(UiQuery::PathOf(*byPath), "Canvas/Panel/Ok");
    EXPECT_EQ(UiQuery::TextOf(*byPath), "OK") << "what the player reads";
    EXPECT_EQ(ok->GetText()->GetText(), "<b>OK</b>");
    // The centre is (960, 540 - 100); taking off half of 200 by 80 gives the lower-left corner
    // (860, 400).
    EXPECT_EQ(*UiQuery::ScreenRect(*byPath), (Rect{860, 400, 200, 80}));
    EXPECT_TRUE(UiQuery::IsShown(*byPath));
    EXPECT_TRUE(UiQuery::IsInteractable(*byPath));
}

TEST_F(UiQueryTest, TapsShownWidgetsAndRefusesHiddenOnes) {
    SceneObject& button = ok->Owner();
    ASSERT_TRUE(UiQuery::Tap(world, button).Ok());
    EXPECT_EQ(clicks, 1);
    button.GetTransform().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(UiQuery::IsShown(button));
    Status tapped = UiQuery::Tap(world, button);
    EXPECT_FALSE(tapped.Ok());
    EXPECT_EQ(tapped.Message(), "cannot tap \"Canvas/Panel/Ok\": it is not shown");
    // Restored so that the next check fails to show the button because of its inactive parent
    // alone.
    button.GetTransform().SetLocalScale({1, 1, 1});
    button.GetTransform().Parent()->Owner().SetActive(false);
    EXPECT_FALSE(UiQuery::IsShown(button));
    EXPECT_EQ(UiQuery::Find(world, "Ok"), &button) << "inactive widgets can still be found";
    ok->SetInteractable(false);
    EXPECT_FALSE(UiQuery::IsInteractable(button));
}

TEST_F(UiQueryTest, TextOfAnInputFieldIsItsText) {
    Image& box = MakeImage("Field", {0, 200}, {300, 50});
    auto& field = box.Owner().AddComponent<InputField>();
    field.SetText("12345");
    EXPECT_EQ(UiQuery::TextOf(box.Owner()), "12345");
}

}  // namespace
}  // namespace engine::ui
