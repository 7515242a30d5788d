/*
 * Checks the single shared holder through which the game reaches its two popups. The first
 * controller created takes the static slot as soon as it is added, and a later one is marked for
 * destruction. The static getters then read the popups given to the holder and return null when
 * there is no holder.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/core/Scene.h"
#include "game/ui/UIGeneralController.h"

namespace game {
namespace {

using testing::UiWorld;

class GeneralControllerTest : public UiWorld {
protected:
    UIGeneralController& MakeController(const std::string& name) {
        return world.CreateObject(name).AddComponent<UIGeneralController>();
    }
};

TEST_F(GeneralControllerTest, WithoutAnInstanceBothPopupsAreMissing) {
    EXPECT_EQ(UIGeneralController::Instance(), nullptr);
    EXPECT_TRUE(UIGeneralController::AnyPopupMissing());
    EXPECT_EQ(UIGeneralController::GetUIPopup(), nullptr);
    EXPECT_EQ(UIGeneralController::GetUIPopupConfirm(), nullptr);
}

TEST_F(GeneralControllerTest, FirstInstanceWinsAndSurvivesSceneLoads) {
    UIGeneralController& first = MakeController("UIGeneral");
    EXPECT_EQ(UIGeneralController::Instance(), &first);
    // The holder moves to the persistent scene, which is what keeps it alive when other scenes are
    // replaced.
    EXPECT_EQ(first.Owner().GetScene(), &world.Scenes().PersistentScene());
    UIGeneralController& second = MakeController("UIGeneral (2)");
    EXPECT_TRUE(second.Owner().IsBeingDestroyed());
    // Destruction is deferred, so the duplicate really goes in this step; its removal must not
    // clear the slot held by the first.
    Step();
    EXPECT_EQ(UIGeneralController::Instance(), &first);
}

TEST_F(GeneralControllerTest, ReportsAMissingPopupUntilBothAreSet) {
    UIGeneralController& holder = MakeController("UIGeneral");
    UIPopup& popup = MakePopup<UIPopup>("UIPopup");
    UIPopupConfirm& confirm = MakePopup<UIPopupConfirm>("UIPopupConfirm");
    holder.SetPopups(&popup, nullptr);
    // One popup of the two is not enough, yet the one that is set can already be fetched.
    EXPECT_TRUE(UIGeneralController::AnyPopupMissing());
    EXPECT_EQ(UIGeneralController::GetUIPopup(), &popup);
    holder.SetPopups(&popup, &confirm);
    EXPECT_FALSE(UIGeneralController::AnyPopupMissing());
    EXPECT_EQ(UIGeneralController::GetUIPopupConfirm(), &confirm);
    engine::Destroy(&confirm.Owner());
    Step();
    EXPECT_TRUE(UIGeneralController::AnyPopupMissing()) << "a destroyed popup reads as missing";
}

TEST_F(GeneralControllerTest, DestroyedInstanceLeavesTheSlotFree) {
    UIGeneralController& first = MakeController("UIGeneral");
    engine::Destroy(&first.Owner());
    Step();
    // The slot has to be emptied with its owner, or the next controller would be treated as a
    // duplicate.
    EXPECT_EQ(UIGeneralController::Instance(), nullptr);
    UIGeneralController& next = MakeController("UIGeneral");
    EXPECT_EQ(UIGeneralController::Instance(), &next);
}

}  // namespace
}  // namespace game
