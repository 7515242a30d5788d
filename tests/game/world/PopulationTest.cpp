// The cast on the maps, the passer-by spawner and pool, and the character's record rules.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "game/world/BaseNPCInteraction.h"
#include "game/world/NPCBehaviours.h"
#include "game/world/NPCPerception.h"

namespace game::testing {
namespace {

// Runs the loaded game and compares its characters with the JSON they are meant to match. The
// helpers parse a cast file and the portrait looks, read part colours off a figure's model, and
// find a character's spawn point and the truck it might be standing in. Each test brings up the
// map with StartOnMap, reaches characters through Character, Passersby or the NPCManager instance,
// and steps the runner so that spawning and pooling happen in game time. Several tests overwrite
// live state such as pool buckets, limits and records, so the order of statements within them
// matters.
nlohmann::json Cast(const std::string& name) {
    std::ifstream in(std::string(DERMAGA_CONTENT_DIR) + "/cast/" + name + ".cast.json");
    return nlohmann::json::parse(in);
}

/// The looks the portraits are drawn from, by portrait name.
nlohmann::json Looks() {
    // A file that can't be opened ends in a parse exception, so a wrong path fails the test
    // instead of giving empty looks that would match nothing.
    std::ifstream in(DERMAGA_LOOKS_FILE);
    return nlohmann::json::parse(in)["portraits"];
}

/// Whether one of the parts `part`.0, `part`.1 ... of `model` is in the colour `hex` ("e279c7").
bool Wears(const engine::Model& model, const std::string& part, const std::string& hex) {
    // A malformed colour in the looks file counts as not worn, so the caller's expectation fails.
    engine::Color colour;
    if (!engine::Color::FromHex("#" + hex, colour)) {
        return false;
    }
    // The dot after the part name keeps "ArmL" from matching a longer name that merely starts the
    // same way. One matching node is enough, which lets skin and hat colours both be looked up
    // under "Head". The tolerance of 0.001 is below 1/255 (about 0.0039) and absorbs float
    // rounding.
    return std::any_of(model.nodes.begin(), model.nodes.end(), [&](const engine::ModelNode& n) {
        return n.name.starts_with(part + ".") && std::abs(n.color.r - colour.r) < 1e-3f &&
               std::abs(n.color.g - colour.g) < 1e-3f && std::abs(n.color.b - colour.b) < 1e-3f;
    });
}

/// The model of the figure a character shows (the one its animator moves).
const engine::Model* Figure(NPC& npc) {
    // The model is read from the animator's own object, not from the character's root. A missing
    // animator or model instance gives nullptr, which callers must check before using the figure.
    auto* animator = npc.Owner().GetComponentInChildren<engine::Animator>();
    auto* instance = animator ? animator->Owner().GetComponent<engine::ModelInstance>() : nullptr;
    return instance ? instance->model.get() : nullptr;
}

// A missing spawn object yields a point far off the map, so the caller's distance check fails with
// a plain message instead of a null dereference.
engine::Vec3 SpawnPoint(engine::World& world, const std::string& id) {
    engine::SceneObject* spawn = world.FindObject("Spawn_" + id);
    return spawn ? spawn->GetTransform().Position() : engine::Vec3{-999, -999, -999};
}

/// The truck (a box collider tagged "Truck") whose box, widened by a character's radius, holds
/// `position` on the ground, or nullptr.
engine::SceneObject* TruckAround(engine::World& world, engine::Vec3 position) {
    constexpr float kCharacterRadius = 0.35f;
    for (engine::BoxCollider* box : world.FindObjectsOfType<engine::BoxCollider>()) {
        if (!box->CompareTag("Truck")) {
            continue;
        }
        // Working in the box's local frame makes the test right for a truck turned at any angle.
        // Height is left out, so only the footprint counts: a box 2 wide reaches 1 + 0.35 = 1.35
        // to either side of its centre.
        engine::Vec3 local = box->GetTransform().InverseTransformPoint(position) - box->center;
        if (std::abs(local.x) < box->size.x / 2 + kCharacterRadius &&
            std::abs(local.z) < box->size.z / 2 + kCharacterRadius) {
            return &box->Owner();
        }
    }
    return nullptr;
}

class PopulationTest : public CharacterTest {};

// Every entry of the cast file is looked up by ID in the running map and compared field by field.
// The fatal assertions guard pointers used further down, so one character that can't be found ends
// the whole test, the second map included.
TEST_F(PopulationTest, EveryCastMemberStandsAtItsSpawnPointWithItsRecordInAFigureOfItsPortrait) {
    const nlohmann::json looks = Looks();
    StartOnMap();
    // The office map's cast file goes by another name than the map, hence the pairs; for the docks
    // both names agree.
    for (const auto& [map, cast] :
         {std::pair{"Map-Office", "Kantor"}, std::pair{"Map-Docks1", "Map-Docks1"}}) {
        SCOPED_TRACE(map);
        // The map that is already loaded is used as it stands; only a different one needs the
        // move.
        if (Manager().GetCurrentMapName() != map) {
            GoToMap(map);
        }
        const nlohmann::json characters = Cast(cast)["Characters"];
        for (const auto& entry : characters) {
            const std::string id = entry["Data"]["ID"];
            NPC* npc = Character(id);
            ASSERT_NE(npc, nullptr);
            EXPECT_LT(engine::Vec3::Distance(npc->GetTransform().Position(), SpawnPoint(world, id)),
                      0.3f)
                << id;
            engine::SceneObject* truck = TruckAround(world, npc->GetTransform().Position());
            EXPECT_EQ(truck, nullptr) << id << " stands in " << (truck ? truck->Name() : "");
            EXPECT_EQ(npc->Data->Name, entry["Data"]["Name"]);
            EXPECT_EQ(npc->Data->ImageName, entry["Data"]["ImageName"]);
            EXPECT_EQ(npc->Data->EnergyUsage, entry["Data"]["EnergyUsage"]);
            // A character without a logo is compared as an empty name, so its cast entry must hold
            // an empty string there.
            EXPECT_EQ(npc->NpcLogo ? npc->NpcLogo->name : "", entry["NpcLogo"]);
            EXPECT_EQ(npc->IsReceptionist, entry["IsReceptionist"].get<bool>());
            ASSERT_TRUE(npc->Interaction);
            EXPECT_EQ(npc->Interaction->scriptScenarioNames,
                      entry["scriptScenarioNames"].get<std::vector<std::string>>());
            // The record keeps one entry for each script, so both lists must have the same length.
            EXPECT_EQ(npc->Data->scenarioRecord.size(), entry["scriptScenarioNames"].size());
            EXPECT_TRUE(npc->Behavior && npc->Perception && npc->Interaction->npcPerception);
            // Its own figure, not a passer-by's outfit, in its portrait's colours.
            const std::string image = entry["Data"]["ImageName"];
            const engine::Model* figure = Figure(*npc);
            ASSERT_NE(figure, nullptr) << id;
            // The figure's name is "npc_" plus what follows the first underscore of the image
            // name: "x_kantor_a" would give "npc_kantor_a". With no underscore, find returns npos,
            // npos + 1 wraps to 0 and the whole name is used.
            EXPECT_EQ(figure->name, "npc_" + image.substr(image.find('_') + 1)) << id;
            const nlohmann::json& look = looks.at(image);
            EXPECT_TRUE(Wears(*figure, "Head", look["skin"].get<std::string>())) << id;
            // Clothing colour is checked on torso and left arm only for looks without a vest; a
            // look with no "vest" key counts as having none.
            if (look.contains("clothing") && !look.value("vest", false)) {
                EXPECT_TRUE(Wears(*figure, "Torso", look["clothing"].get<std::string>())) << id;
                EXPECT_TRUE(Wears(*figure, "ArmL", look["clothing"].get<std::string>())) << id;
            }
            // Hats have no part name of their own here: their colour is sought among the same
            // "Head" nodes as the skin.
            for (const char* hat : {"helmet", "cap"}) {
                if (look.contains(hat)) {
                    EXPECT_TRUE(Wears(*figure, "Head", look[hat].get<std::string>()))
                        << id << " " << hat;
                }
            }
        }
    }
}

// Waits until the map is full, then checks each passer-by against the word lists for its gender
// and recounts the interactable ones to verify the spawner's own counter.
TEST_F(PopulationTest, PassersByComeUpToTheLimitWithContentOfTheirGender) {
    StartOnMap();
    NPCManager* spawner = NPCManager::Instance();
    ASSERT_NE(spawner, nullptr);
    const nlohmann::json list = Cast("Kantor")["Passersby"];
    // Turns a JSON list into a set so that membership is a simple count; duplicates in the list
    // don't matter.
    auto names = [&list](const char* key) {
        auto v = list[key].get<std::vector<std::string>>();
        return std::set<std::string>(v.begin(), v.end());
    };
    // Waits two spawn intervals more than the limit needs: with a limit of 5 that is 7 intervals.
    // Stopping at exactly the limit then shows that the spawner holds back, not that time ran out.
    runner.StepSeconds(spawner->waitForNextSpawn * (spawner->npcLimitCount + 2));
    std::vector<NPC*> passersby = Passersby();
    ASSERT_EQ(static_cast<int>(passersby.size()), spawner->npcLimitCount);
    int interactable = 0;
    for (NPC* npc : passersby) {
        // Any gender other than exactly "male" is checked against the female lists.
        const bool male = npc->Data->Gender == "male";
        EXPECT_TRUE(names(male ? "NameListM" : "NameListF").count(npc->Data->Name))
            << npc->Data->Name;
        EXPECT_TRUE(
            names(male ? "DescriptionListM" : "DescriptionListF").count(npc->Data->Description));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(npc->Data->ImageName.rfind("npc", 0), 0u);
        EXPECT_TRUE(npc->Data->ID.empty());
        // A passer-by carries a single script, and the size must be asserted before element 0 is
        // read below.
        ASSERT_EQ(npc->Interaction->scriptScenarioNames.size(), 1u);
        EXPECT_EQ(npc->Interaction->scriptScenarioNames[0], npc->Data->ScenarioName);
        EXPECT_EQ(npc->ignorePlayer, !npc->isInteractable);
        interactable += npc->isInteractable ? 1 : 0;
    }
    // The number of interactable passers-by may stay under its maximum, but the spawner's counter
    // must equal the tally made here.
    EXPECT_LE(interactable, spawner->maxInteractableNpc);
    EXPECT_EQ(spawner->_curInteractableNpcOnMap, interactable);
}

// Follows one passer-by out of the map and back. Its pointer stays usable after it has left
// because the object is deactivated and pooled, not destroyed.
TEST_F(PopulationTest, ALeaverGoesBackToThePoolAndIsNotReplacedOnceTheLimitWasReached) {
    StartOnMap();
    NPCManager* spawner = NPCManager::Instance();
    runner.StepSeconds(spawner->waitForNextSpawn * (spawner->npcLimitCount + 2));
    ASSERT_EQ(static_cast<int>(spawner->npcs.size()), spawner->npcLimitCount);
    NPC* leaver = spawner->npcs.front().Get();
    NPC* stays = spawner->npcs.back().Get();
    // With both ends of the list sharing a number, removing the leaver by number could drop the
    // wrong one; the search for `stays` below catches that.
    stays->Behavior->npcIndex = leaver->Behavior->npcIndex;  // numbers repeat after departures
    const int counted = spawner->_curInteractableNpcOnMap;
    leaver->Behavior->Gone();
    runner.Step();
    EXPECT_FALSE(leaver->Owner().ActiveSelf());
    EXPECT_EQ(spawner->pool->PooledCount(leaver->Data->TemplateID), 1u);
    EXPECT_EQ(static_cast<int>(spawner->npcs.size()), spawner->npcLimitCount - 1);
    EXPECT_NE(std::find(spawner->npcs.begin(), spawner->npcs.end(), stays), spawner->npcs.end());
    // Only a leaver that could be talked to lowers the counter: from 2 it goes to 1 if the leaver
    // didn't ignore the player, and stays 2 if it did.
    EXPECT_EQ(spawner->_curInteractableNpcOnMap, counted - (leaver->ignorePlayer ? 0 : 1));
    // Remembers who is left by address, so that a later member not in this list is recognised as
    // new even if the total has shrunk.
    std::vector<NPC*> left;
    for (const engine::Ref<NPC>& npc : spawner->npcs) {
        left.push_back(npc.Get());
    }
    runner.StepSeconds(spawner->waitForNextSpawn * 3);
    // Nobody new came (and a walker may have finished its route meanwhile).
    for (const engine::Ref<NPC>& npc : spawner->npcs) {
        EXPECT_NE(std::find(left.begin(), left.end(), npc.Get()), left.end()) << "a newcomer";
    }

    // The next passer-by of that template is a pooled object, placed and shown again.
    const std::size_t pooled = spawner->pool->PooledCount(leaver->Data->TemplateID);
    // Calling the spawner directly bypasses its timed spawning, which has just been shown to bring
    // nobody new. The pool count was read again just before, since other walkers may have come
    // back to the pool during the wait.
    spawner->GenerateNpc();
    runner.Step();
    EXPECT_EQ(spawner->pool->PooledCount(leaver->Data->TemplateID), pooled - 1);
}

TEST_F(PopulationTest, ASpawnerWithoutRoomNeverSpawnsAndANamedTemplateIsNeverCounted) {
    StartOnMap();
    NPCManager* spawner = NPCManager::Instance();
    // Bucket 0 has to start empty, otherwise the draw below could take some other object than the
    // named character put there.
    ASSERT_EQ(spawner->pool->PooledCount(0), 0u);
    const std::size_t tracked = spawner->npcs.size();
    // An object of a named character waiting in the template's bucket is what the next
    // draw takes: placed at a spawn point, but never initialised or tracked.
    NPC* named = Character("kantor_staf_it");
    const std::string name = named->Data->Name;
    spawner->pool->DisposeNpc(named->Owner(), 0);
    // With a single template left, the draw can only land on index 0, the bucket that now holds
    // the named character.
    spawner->ContentList.NpcTemplate.resize(1);
    spawner->GenerateNpc();
    runner.Step();
    EXPECT_TRUE(named->Owner().ActiveSelf());
    EXPECT_FALSE(named->isSpawnedNpc);
    EXPECT_EQ(named->Data->Name, name);
    EXPECT_EQ(spawner->npcs.size(), tracked);

    // The zero limit and the empty list are set before the spawner is switched off and on, so
    // whatever it starts on being enabled already meets them.
    spawner->npcLimitCount = 0;
    spawner->npcs.clear();
    spawner->Owner().SetActive(false);
    spawner->Owner().SetActive(true);
    runner.StepSeconds(spawner->waitForNextSpawn * 3);
    EXPECT_TRUE(spawner->npcs.empty());
}

TEST_F(PopulationTest, QuestionAvailabilityAndLoadedProgress) {
    StartOnMap();
    NPC* npc = Character("kantor_supervisor_layanan");
    ASSERT_EQ(npc->Data->scenarioRecord.size(), 3u);
    struct Case {
        std::vector<int> appeared;
        bool interactable;
    };
    // One question that hasn't appeared is enough to keep the character open: {1, 0, 2} is
    // interactable, {1, 1, 1} is not. Each round also checks that ignorePlayer is the exact
    // opposite.
    for (const Case& c : {Case{{1, 1, 1}, false}, Case{{1, 0, 2}, true}, Case{{0, 0, 0}, true}}) {
        for (std::size_t i = 0; i < 3; ++i) {
            npc->Data->scenarioRecord[i].QuestionAppeared = c.appeared[i];
        }
        npc->CheckQuestionAvailability();
        EXPECT_EQ(npc->IsInteractable(), c.interactable);
        EXPECT_EQ(npc->ignorePlayer, !c.interactable);
    }
    // Starting from a copy of the character's own data keeps the ID the same, so the changes below
    // arrive as this character's saved progress.
    NPCData saved = *npc->Data;
    saved.Intimacy = 7;
    saved.HasBeenAskedForToday = true;
    saved.scenarioRecord = {{2, 1}, {0, 3}};
    npc->LoadNpcData(saved);
    EXPECT_EQ(npc->Data->Intimacy, 7);
    EXPECT_TRUE(npc->Data->HasBeenAskedForToday);
    // The loaded list replaces the three entries with the two saved ones. The first number of each
    // is kept and the second goes back to 0: {2, 1} becomes {2, 0} and {0, 3} becomes {0, 0}.
    EXPECT_EQ(npc->Data->scenarioRecord, (std::vector<QuestionStatus>{{2, 0}, {0, 0}}));

    // A passer-by has no ID: nothing is copied.
    NPC* passerby = Passersby().empty() ? nullptr : Passersby().front();
    // Right after the start there may be no passer-by yet; the check is then skipped.
    if (passerby) {
        const int intimacy = passerby->Data->Intimacy;
        passerby->LoadNpcData(saved);
        EXPECT_EQ(passerby->Data->Intimacy, intimacy);
    }
}

TEST_F(PopulationTest, TheSchedulerTakesItsCharacterOffTheMap) {
    StartOnMap();
    NPC* npc = Character("kantor_staf_sdm");
    auto& scheduler = npc->Owner().AddComponent<NPCScheduler>();
    // The scheduler is given its character by hand here, before either of its methods is called.
    scheduler._npcComponent = npc;
    EXPECT_FALSE(scheduler.NPCAvailable());
    scheduler.HandleNPCAvailability();
    EXPECT_FALSE(npc->Owner().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
