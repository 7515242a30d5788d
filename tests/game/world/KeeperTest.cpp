// The keeper of a map's characters, tappable objects and their shell actions.
#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueStarter.h"
#include "game/hud/ZelUIManager.h"
#include "game/world/CameraRig.h"
#include "game/world/CustomInteractionManager.h"
#include "game/world/InteractableNPCModule.h"
#include "game/world/InteractableObject.h"
#include "game/world/NPCHelpers.h"

namespace game::testing {
namespace {

// Finds the map's keeper and builds saved records for it to apply to the loaded characters. The
// tests of day changes and resets prepare the model before the map in question loads, because the
// keeper acts on those flags as its map comes up. Keeper() needs a map that is already loaded.
class KeeperTest : public CharacterTest {
protected:
    InteractableNPCModule& Keeper() {
        auto* keeper = world.FindObjectOfType<InteractableNPCModule>();
        EXPECT_NE(keeper, nullptr);
        return *keeper;
    }
    static std::shared_ptr<NPCData> Saved(const std::string& id, bool asked, int scripts) {
        auto record = std::make_shared<NPCData>();
        record->ID = id;
        record->HasBeenAskedForToday = asked;
        // Each script gets the status of a played one, {1, 0}: Saved(id, true, 2) yields two of
        // them, which leaves that character nothing to offer.
        record->scenarioRecord.assign(static_cast<std::size_t>(scripts), QuestionStatus{1, 0});
        return record;
    }
};

TEST_F(KeeperTest, ADayChangeClearsTodaysQuestionsOfTheLoadedMapOnly) {
    Model().UnlockedNPCList = {Saved("kantor_staf_it", true, 2), Saved("dermaga_mandor", true, 3)};
    Model().RefreshDictionaries();
    // Both maps are due, but a load clears only its own map's flag and characters; the docks keep
    // theirs until GoToMap below.
    Model().hasChangeDayOffice = true;
    Model().hasChangeDayDock = true;
    StartOnMap();
    EXPECT_FALSE(Character("kantor_staf_it")->Data->HasBeenAskedForToday);
    EXPECT_FALSE(Model().NPCDictionary["kantor_staf_it"]->HasBeenAskedForToday);
    EXPECT_FALSE(Model().hasChangeDayOffice);
    EXPECT_TRUE(Model().hasChangeDayDock);
    EXPECT_TRUE(Model().NPCDictionary["dermaga_mandor"]->HasBeenAskedForToday);
    // Progress came with the saved record: both scripts played, so no conversation is offered.
    EXPECT_FALSE(Character("kantor_staf_it")->IsInteractable());

    GoToMap("Map-Docks1");
    EXPECT_FALSE(Character("dermaga_mandor")->Data->HasBeenAskedForToday);
    EXPECT_FALSE(Model().hasChangeDayDock);
}

TEST_F(KeeperTest, AShortResetListReadsAsNeedingResetAndIsNeverIndexedPast) {
    StartOnMap();
    // A save from before the docks: one flag for the office only.
    Model().UnlockedNPCList = {Saved("dermaga_mandor", false, 3)};
    Model().RefreshDictionaries();
    // The docks are index 1, beyond a list of one flag: the missing flag counts as true and both
    // lists grow to two. They are shortened after the office has loaded, so the docks are the
    // first map to meet them.
    Model().MapNeedsReset = {false};
    Model().MapAlreadyReset = {};
    GoToMap("Map-Docks1");
    EXPECT_EQ(Model().MapNeedsReset.size(), 2u);
    ASSERT_EQ(Model().MapAlreadyReset.size(), 2u);
    EXPECT_TRUE(Model().MapAlreadyReset[1]) << "the docks were reset";
    // Unlike a day change, a reset also wipes progress: three {1, 0} entries become {0, 0}, which
    // makes the character interactable again.
    EXPECT_EQ(Model().NPCDictionary["dermaga_mandor"]->scenarioRecord,
              (std::vector<QuestionStatus>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(Character("dermaga_mandor")->IsInteractable());
}

TEST_F(KeeperTest, AfterLoadingTheCharactersWaitForTheReceptionistGate) {
    Model().hasTalkToReceptionist = true;
    Model().IsLoggedIn = true;
    // Started by hand instead of through StartOnMap, so that the lock can be watched from the
    // moment the keeper appears.
    StartMainScene(world, DERMAGA_CONTENT_DIR);
    auto loaded = runner.StepUntil(
        [this] { return world.FindObjectOfType<InteractableNPCModule>() != nullptr; }, 400);
    ASSERT_TRUE(loaded) << loaded.Message();
    runner.StepSeconds(1.0f);
    NPC* npc = Character("kantor_staf_it");
    EXPECT_FALSE(npc->IsInteractable()) << "locked for 1.8 s after the map loads";
    EXPECT_FALSE(CameraRig::Instance()->AllowPanning);
    runner.StepSeconds(1.0f);
    EXPECT_TRUE(npc->IsInteractable());
    EXPECT_TRUE(CameraRig::Instance()->AllowPanning);
    EXPECT_FALSE(Shown("instruction"));
}

TEST_F(KeeperTest, UntilTheReceptionistIsMetTheInstructionShowsAndTheMapIsHeld) {
    StartOnMap(false);
    NPC* npc = Character("kantor_staf_it");
    EXPECT_TRUE(Shown("instruction"));
    // No saved record holds this character back, so the gate alone does; the tap that meets the
    // receptionist has to release the characters, the camera and the instruction together.
    EXPECT_FALSE(npc->IsInteractable());
    EXPECT_FALSE(CameraRig::Instance()->AllowPanning);
    NPC* receptionist = Character("kantor_resepsionis");
    PlaceBeside(*receptionist);
    TapCharacter(*receptionist);
    runner.StepSeconds(0.5f);
    EXPECT_FALSE(Shown("instruction"));
    EXPECT_TRUE(npc->IsInteractable());
    EXPECT_TRUE(CameraRig::Instance()->AllowPanning);
}

TEST_F(KeeperTest, DisablingRandomCharactersLeavesTheDaysNumber) {
    StartOnMap();
    InteractableNPCModule& keeper = Keeper();
    const int n = static_cast<int>(keeper.InteractableNpcs.size());
    auto interactable = [&keeper] {
        int count = 0;
        for (const auto& npc : keeper.InteractableNpcs) {
            count += npc->IsInteractable() ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(interactable(), n);
    {
        engine::LogCapture log;
        // A day's number above the characters present cannot be met: the call warns and disables
        // nobody. A number of exactly n disables nobody either.
        keeper.NumOfInteractableNpcPerDay = n + 1;
        keeper.DisableRandomNPCInteraction();
        EXPECT_TRUE(
            log.Contains("WARNING, Disabled npc requested is less than total "
                         "interactable npc on current map"));
        EXPECT_EQ(interactable(), n);
    }
    keeper.NumOfInteractableNpcPerDay = n;
    keeper.DisableRandomNPCInteraction();
    EXPECT_EQ(interactable(), n);
    keeper.NumOfInteractableNpcPerDay = 3;
    keeper.DisableRandomNPCInteraction();
    EXPECT_EQ(interactable(), 3);
    // Enables again those disabled at random, as none of them has been asked today or has run out
    // of scripts.
    keeper.CheckNpcAskedQuestionForToday();
    EXPECT_EQ(interactable(), n);
}

TEST_F(KeeperTest, ATappableObjectActsOnlyForATapWhileTheAvatarIsBesideIt) {
    StartOnMap();
    engine::SceneObject& thing = engine::SceneObject::Create("Noticeboard");
    auto& object = thing.AddComponent<InteractableObject>();
    runner.Step();
    int used = 0;
    object.SetInteractionMethod([&used] { ++used; });
    // Press and release share a pointer id but may differ in position, which is how the distance
    // limit is tried: 435 - 400 = 35 still acts, 36 does not.
    auto tap = [&object](engine::Vec2 from, engine::Vec2 to) {
        engine::ui::PointerEventData data;
        data.pointerId = 3;
        data.position = from;
        object.OnPointerDown(data);
        data.position = to;
        object.OnPointerUp(data);
    };
    engine::TriggerEvent player;
    player.otherTag = "Player";
    engine::TriggerEvent other;
    other.otherTag = "NPC";

    // The count adds up over the whole test, so after the one accepted tap it must stay at 1; each
    // refused tap has a single reason.
    tap({400, 300}, {400, 300});
    EXPECT_EQ(used, 0) << "the avatar is away";
    object.OnTriggerEnter(other);
    tap({400, 300}, {400, 300});
    EXPECT_EQ(used, 0) << "only the avatar counts";
    object.OnTriggerEnter(player);
    tap({400, 300}, {435, 300});
    EXPECT_EQ(used, 1) << "35 pixels apart is still a tap";
    tap({400, 300}, {436, 300});
    EXPECT_EQ(used, 1) << "released more than 35 pixels from the press";
    object.SetInteractable(false);
    tap({400, 300}, {400, 300});
    EXPECT_EQ(used, 1);
    // Enabled again before the avatar leaves, so that the exit alone explains the last refusal.
    object.SetInteractable(true);
    object.OnTriggerExit(player);
    tap({400, 300}, {400, 300});
    EXPECT_EQ(used, 1);
}

TEST_F(KeeperTest, TheTripPointOpensTheTripWindow) {
    StartOnMap();
    engine::SceneObject& door = engine::SceneObject::Create("Door");
    auto& object = door.AddComponent<InteractableObject>();
    auto& actions = door.AddComponent<CustomInteractionManager>();
    actions.ObjectList.push_back({"Pintu", 0, InteractionActionType::HOME_DOOR, &object});
    // The steps let the manager put the action of its ObjectList entry on the object; the
    // assertion then makes sure there is something to call.
    runner.Step(2);
    ASSERT_TRUE(object.Interact);
    object.Interact();
    runner.StepSeconds(0.6f);
    EXPECT_TRUE(Shown("transportPanel"));

    engine::LogCapture log;
    engine::SceneObject& plain = engine::SceneObject::Create("Plain");
    plain.AddComponent<InteractableObject>();
    runner.Step();
    // No manager lists this object, so its Interact is the default one, which logs a line.
    plain.GetComponent<InteractableObject>()->Interact();
    EXPECT_TRUE(log.Contains("DEFAULT INTERACTION FUNCTION."));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(KeeperTest, AnObjectOfAMetCharacterShowsAndItsDialogueButtonTalksToThatCharacter) {
    Model().UnlockedNPCList = {Saved("kantor_staf_it", false, 2)};
    Model().RefreshDictionaries();
    StartOnMap();
    struct Case {
        std::string id;
        engine::Vec3 scale;
    };
    // The scale starts at 2 to tell the outcomes apart: an empty ID leaves it alone, an unmet
    // character gives 0 and a met one gives 1.
    for (const Case& c : {Case{"", {2, 2, 2}}, Case{"kantor_staf_sdm", {0, 0, 0}},
                          Case{"kantor_staf_it", {1, 1, 1}}}) {
        engine::SceneObject& object = engine::SceneObject::Create("Badge " + c.id);
        object.GetTransform().SetLocalScale({2, 2, 2});
        // Inactive while the component is added, so its ID is set before it wakes; activation then
        // has to apply the scale at once, as no step is run before the check.
        object.SetActive(false);
        object.AddComponent<NPCExistenceChecker>().idToCheck = c.id;
        object.SetActive(true);
        EXPECT_EQ(object.GetTransform().LocalScale(), c.scale) << c.id;
    }

    engine::SceneObject& button = engine::SceneObject::Create("Ask");
    button.SetActive(false);
    button.AddComponent<engine::ui::Button>();
    auto& starter = button.AddComponent<DialogueStarter>();
    starter.titleToStart = "yoga_kata_sandi";
    starter.checkForNPC = true;
    // The character's ID is given to the checker only; the starter on the same object has to find
    // its character through it.
    button.AddComponent<NPCExistenceChecker>().idToCheck = "kantor_staf_it";
    button.SetActive(true);
    runner.Step();
    button.GetComponent<engine::ui::Button>()->onClick.Invoke();
    runner.Step();
    EXPECT_EQ(Manager().DialogueManager->TargetNPCData, Model().NPCDictionary["kantor_staf_it"]);
    EXPECT_TRUE(Manager().DialogueManager->IsDialogueRunning);
    EXPECT_EQ(Model().CurrentEnergy, 0) << "a dialogue button spends no minutes";
}

}  // namespace
}  // namespace game::testing
