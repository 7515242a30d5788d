#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/world/NPCContentList.h"
#include "game/world/NPCPool.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class NPC;

/// A map's passer-by spawner: every waitForNextSpawn seconds, until npcLimitCount are
/// tracked, it places a passer-by from the pool at a random free spawn point with a random
/// name, look, script and movement mode. The newest spawner of the scenes replaces an older
/// one.
class NPCManager : public engine::Component {
public:
    /// Where passers-by appear (position and orientation).
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
    NPCContentList ContentList;
    /// The tracked passers-by.
    std::vector<engine::Ref<NPC>> npcs;
    std::optional<NPCPool> pool;
    /// Interactable passers-by now on the map.
    int _curInteractableNpcOnMap = 0;
    int npcLimitCount = 0;
    int maxInteractableNpc = 0;
    /// Percent; 0 to 100.
    int InteractableNpcSpawnChance = 0;
    /// Seconds between two spawns.
    float waitForNextSpawn = 1;

    /// The registered spawner, or nullptr.
    static NPCManager* Instance();

    /// Metres around a spawn point that must be clear of every character (the player's avatar
    /// too) for a passer-by to appear there.
    static constexpr float kSpawnClearance = 1.0f;

    /// Places one passer-by at a free spawn point; nobody when every point is taken.
    void GenerateNpc();
    /// True when `position` lies within `metres` of a spawn point (on the ground).
    bool NearSpawnPoint(engine::Vec3 position, float metres) const;
    /// Takes a passer-by that has finished its route back into the pool.
    void DisposeNpc(NPC& npc);
    bool IsNPCExistsInPool(int /*id*/) const { return false; }

    static void Describe(engine::FieldList<NPCManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SpawningNPC();
    /// The spawn points with no character within kSpawnClearance.
    std::vector<engine::SceneObject*> FreeSpawnPoints() const;
};

}  // namespace game
