// The passer-by spawner of a map.
#include "game/world/NPCManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/world/AppearanceSelector.h"
#include "game/world/BaseNPCInteraction.h"
#include "game/world/NPC.h"
#include "game/world/NPCBehaviours.h"

namespace game {

namespace {

// Fills a map with passers-by, one per timed tick, until the limit is reached. Awake registers the
// manager in the static reference held here, Start builds the pool and starts the routine, and
// each tick GenerateNpc takes a character from the pool, places it on a free spawn point, dresses
// it and adds it to npcs. DisposeNpc goes the other way, back to the pool and out of the list. The
// list and the count of interactable characters are shared by both directions and have to change
// together.
engine::Ref<NPCManager>& Registered() {
    static engine::Ref<NPCManager> instance;
    return instance;
}

}  // namespace

NPCManager* NPCManager::Instance() {
    return Registered().Get();
}

void NPCManager::Describe(engine::FieldList<NPCManager>& fields) {
    fields.Add("spawnPoints", &NPCManager::spawnPoints);
    fields.Add("ContentList", &NPCManager::ContentList);
    fields.Add("npcLimitCount", &NPCManager::npcLimitCount);
    fields.Add("maxInteractableNpc", &NPCManager::maxInteractableNpc);
    fields.Add("InteractableNpcSpawnChance", &NPCManager::InteractableNpcSpawnChance)
        .Range(0, 100)
        .Unit("percent");
    fields.Add("waitForNextSpawn", &NPCManager::waitForNextSpawn).Unit("seconds");
}

void NPCManager::Awake() {
    // The newest manager wins. The reference is set after Destroy, so it ends on this manager
    // whether the old one's OnDestroy runs at once and clears it or runs later and finds itself no
    // longer registered.
    if (NPCManager* other = Instance(); other && other != this) {
        engine::Destroy(other);
        Registered() = this;
        engine::Log::Info("Replaced NPCManager Instance with " + Owner().Name());
        return;
    }
    Registered() = this;
    engine::Log::Info("Set NPCManager Instance to " + Owner().Name());
}

void NPCManager::OnDestroy() {
    // A replaced manager must not clear the reference, which by then belongs to its successor.
    if (Instance() == this) {
        Registered() = nullptr;
    }
}

void NPCManager::Start() {
    npcs.clear();
    // The pool is built from the template list as it is now. GenerateNpc later draws an index from
    // ContentList and hands it to the pool, so the list should keep its order and size from here
    // on.
    pool.emplace(ContentList.NpcTemplate);
    StartRoutine(SpawningNPC());
}

engine::Routine NPCManager::SpawningNPC() {
    // Once the limit is reached the chain ends for the life of the map, also when passers-by
    // leave later.
    while (true) {
        // The wait comes before the check, so the first passer-by appears one full interval after
        // Start, and a limit of 0 gives none.
        co_await engine::WaitSeconds{waitForNextSpawn};
        if (static_cast<int>(npcs.size()) >= npcLimitCount) {
            co_return;
        }
        GenerateNpc();
    }
}

void NPCManager::GenerateNpc() {
    if (spawnPoints.empty() || !pool || ContentList.NpcTemplate.empty()) {
        return;
    }
    // A newcomer made on a character standing there could never walk off it (two agents on
    // one spot cannot part), and one made in a walker's way stops it: such a point waits for
    // a later tick.
    const std::vector<engine::SceneObject*> free = FreeSpawnPoints();
    if (free.empty()) {
        return;
    }
    engine::SceneObject* point =
        free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    // This index picks the template, and it is passed to Initialize as well, because DisposeNpc
    // later needs it to find the right bucket.
    const int t = engine::Random::Range(0, static_cast<int>(ContentList.NpcTemplate.size()));
    engine::SceneObject* object = pool->GetNpc(t, point->GetTransform().Position(),
                                               point->GetTransform().Rotation(), &GetTransform());
    NPC* npc = object ? object->GetComponent<NPC>() : nullptr;
    if (!npc || !npc->Data->ID.empty()) {
        // A named template stays where it was placed but is neither set up nor counted.
        return;
    }
    const int roll = engine::Random::Range(0, 101);
    const bool isMale = engine::Random::Range(0, 2) == 0;

    int appearance = 0;
    if (auto* selector = object->GetComponent<AppearanceSelector>()) {
        const int males = static_cast<int>(selector->modelObjectsMale.size());
        const int females = static_cast<int>(selector->modelObjectsFemale.size());
        const int models = isMale ? males : females;
        // With no models for this gender the index falls back to 0 without a draw.
        const int m = models > 0 ? engine::Random::Range(0, models) : 0;
        // Image numbers run through the male models first, then the female ones: with 3 male
        // models, female model 1 becomes 3 + 1 = 4 and the image name "npc4".
        appearance = isMale ? m : males + m;
        engine::SceneObject* figure = selector->SetupAppearance(isMale, m);
        // Each figure animates itself: the walking speed goes to the one that is shown.
        if (auto* figureAnimator = figure ? figure->GetComponent<engine::Animator>() : nullptr;
            figureAnimator && npc->Behavior) {
            npc->Behavior->animator = figureAnimator;
        }
    }
    npc->Data->ImageName = "npc" + std::to_string(appearance);
    npc->Data->Gender = isMale ? "male" : "female";

    // Both tests must pass. With a maximum of 2, one interactable character present and a chance
    // of 30, rolls 0 to 29 succeed; with two present no roll does.
    bool interactable =
        _curInteractableNpcOnMap < maxInteractableNpc && roll < InteractableNpcSpawnChance;
    if (interactable) {
        ++_curInteractableNpcOnMap;
    }
    npc->Initialize(ContentList.GetNpcContent(isMale), t, ContentList.SlowSpeed, !interactable);

    // Scripts are drawn from the first pack alone; later packs are not read here. Both emptiness
    // checks are needed before front() and the draw.
    if (!ContentList.ScenarioPacks.empty() &&
        !ContentList.ScenarioPacks.front().ScriptFileNames.empty()) {
        const auto& scripts = ContentList.ScenarioPacks.front().ScriptFileNames;
        npc->Data->ScenarioName = scripts[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(scripts.size())))];
        if (npc->Interaction) {
            npc->Interaction->AddStaticScenarioToPool(npc->Data->ScenarioName);
        }
    }

    // One draw from 0 to 2 sets both the movement type and the route, so the two go together. The
    // enum therefore has to keep a meaning for each of these values.
    const int mode = engine::Random::Range(0, 3);
    if (npc->Behavior) {
        npc->Behavior->ControlType = static_cast<NPCBehaviours::MovementControlType>(mode);
        npc->Behavior->routeIndex = mode;
        // Read before the character is added, so the first one gets number 0.
        npc->Behavior->npcIndex = static_cast<int>(npcs.size());
    }
    npcs.emplace_back(npc);
    if (npc->Behavior) {
        // Comes last, when the animator, movement type, route and number are set and the character
        // is already in npcs.
        npc->Behavior->Respawn();
    }
}

namespace {

// Height is left out, so points on different levels can count as close: (0, 0, 0) and (3, 10, 4)
// are 5 apart.
float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.Length();
}

}  // namespace

// Points whose object is gone are skipped, and with no points left the answer is false. The limit
// itself counts as outside.
bool NPCManager::NearSpawnPoint(engine::Vec3 position, float metres) const {
    return std::any_of(spawnPoints.begin(), spawnPoints.end(),
                       [position, metres](const engine::Ref<engine::SceneObject>& point) {
                           return point && GroundDistance(point->GetTransform().Position(),
                                                          position) < metres;
                       });
}

std::vector<engine::SceneObject*> NPCManager::FreeSpawnPoints() const {
    // The search covers the agents of the whole world, not just those in npcs, so any other agent
    // standing on a point blocks it too.
    const std::vector<engine::NavMeshAgent*> agents =
        Owner().GetWorld().FindObjectsOfType<engine::NavMeshAgent>();
    std::vector<engine::SceneObject*> free;
    for (const engine::Ref<engine::SceneObject>& point : spawnPoints) {
        if (point &&
            std::none_of(agents.begin(), agents.end(), [&point](const engine::NavMeshAgent* agent) {
                return GroundDistance(agent->GetTransform().Position(),
                                      point->GetTransform().Position()) < kSpawnClearance;
            })) {
            free.push_back(point.Get());
        }
    }
    return free;
}

// The character goes back to the pool even if it is not in npcs. The interactable count drops only
// when the entry is found, and it stays right only if ignorePlayer still holds what was chosen at
// the spawn.
void NPCManager::DisposeNpc(NPC& npc) {
    if (pool) {
        pool->DisposeNpc(npc.Owner(), npc.Data->TemplateID);
    }
    // Tracking numbers repeat once passers-by have left (a newcomer gets the list's size), so
    // the leaver is found by identity: another passer-by with its number keeps walking tracked.
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        if (npcs[i].Get() == &npc) {
            npcs.erase(npcs.begin() + static_cast<std::ptrdiff_t>(i));
            if (!npc.ignorePlayer) {
                --_curInteractableNpcOnMap;
            }
            return;
        }
    }
}

}  // namespace game
