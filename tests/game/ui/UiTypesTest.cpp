/*
 * Checks that the interface components can be created by name from content and that a popup loaded
 * this way works. The first test registers the types, instantiates a template, reads back its
 * references and values, then shows a message and presses the button. The second asks the registry
 * for the component names directly.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContent.h"
#include "engine/ui/UiQuery.h"
#include "game/ui/Linker.h"
#include "game/ui/SelfTweener.h"
#include "game/ui/UIGeneralController.h"
#include "game/ui/UiTypes.h"

namespace game {
namespace {

TEST(UiTypes, PopupsAndTheirHolderLoadFromAContentFileAndWork) {
    engine::World world;
    world.Scenes().CreateScene("UIScene");
    auto& pack = world.Service<engine::ContentPack>();
    pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
    // Engine and game types are both registered before the template is instantiated, since its
    // components are looked up by name.
    engine::ui::RegisterUiTypes(pack.Components());
    RegisterUiTypes(pack.Components());

    auto source = pack.Assets().Get<engine::SceneTemplate>("Popups");
    ASSERT_TRUE(source.Ok()) << source.Message();
    auto made = pack.Instantiate(source.Value());
    ASSERT_TRUE(made.Ok()) << made.Message();

    ASSERT_FALSE(UIGeneralController::AnyPopupMissing());
    UIPopup* popup = UIGeneralController::GetUIPopup();
    EXPECT_EQ(popup->okButton->Owner().Name(), "Ok");
    // This template leaves the cancel button unset, and a missing optional reference must load as
    // null rather than fail.
    EXPECT_EQ(UIGeneralController::GetUIPopupConfirm()->cancelButton.Get(), nullptr);
    auto* spinner = engine::ui::UiQuery::Find(world, "Spinner");
    EXPECT_EQ(spinner->GetComponent<SelfTweener>()->TweenMode,
              SelfTweener::SelfTweenMovement::ROTATE_CCW);
    EXPECT_FLOAT_EQ(spinner->GetComponent<Linker>()->Margin, 5);

    int confirmed = 0;
    popup->Show("Tersimpan.", [&confirmed] { ++confirmed; });
    // Four frames of 0.05 s cover the frame of waiting and the 0.1 s opening, with one to spare.
    for (int i = 0; i < 4; ++i) {
        world.Step(0.05f);
    }
    // The full path picks out the button of this popup, whatever other objects share the name Ok.
    engine::SceneObject* ok = engine::ui::UiQuery::Find(world, "UIGeneral/UIPopup/Panel/Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(engine::ui::UiQuery::TextOf(*engine::ui::UiQuery::Find(world, "Message")),
              "Tersimpan.");
    ASSERT_TRUE(engine::ui::UiQuery::Tap(world, *ok).Ok());
    EXPECT_EQ(confirmed, 1);
}

TEST(UiTypes, ComponentsAreFoundByTheirNames) {
    engine::ComponentRegistry registry;
    RegisterUiTypes(registry);
    // These strings are the keys that content refers to, so renaming one breaks the files that use
    // it.
    for (const char* name :
         {"UIPopup", "UIPopupConfirm", "UIGeneralController", "SelfTweener", "ScrollingBackground",
          "BarAnimation", "Rotate", "Linker", "IndicatorManager", "OnAnimationFinishAutoDispose"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace game
