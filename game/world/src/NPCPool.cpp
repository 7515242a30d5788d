// The passer-by pool: one first-in, first-out bucket per template.
#include "game/world/NPCPool.h"

#include "engine/content/ContentPack.h"
#include "engine/core/Transform.h"

namespace game {

// Lends out characters by template index and takes them back for reuse. GetNpc serves the oldest
// pooled object of a bucket or instantiates a new one, and DisposeNpc appends to the bucket and
// deactivates. Templates and buckets share one index; the bucket count is read from the member
// after the move, so _npcOriginalRef must be declared before _npcTemplatePool.
NPCPool::NPCPool(std::vector<engine::Asset<engine::SceneTemplate>> NpcTemplate)
    : _npcOriginalRef(std::move(NpcTemplate)), _npcTemplatePool(_npcOriginalRef.size()) {}

engine::SceneObject* NPCPool::GetNpc(int npcIdx, engine::Vec3 npcPos, engine::Quat npcRot,
                                     engine::Transform* parent) {
    if (npcIdx < 0 || static_cast<std::size_t>(npcIdx) >= _npcOriginalRef.size()) {
        return nullptr;
    }
    auto& bucket = _npcTemplatePool[static_cast<std::size_t>(npcIdx)];
    // An object destroyed with its scene while pooled has nothing left to give.
    while (!bucket.empty() && !bucket.front()) {
        bucket.erase(bucket.begin());
    }
    // Only a new object is put under the given parent; a reused one keeps the parent it has. A
    // failed instantiation gives null, which the caller must check.
    if (bucket.empty()) {
        auto made = engine::Instantiate(_npcOriginalRef[static_cast<std::size_t>(npcIdx)], npcPos,
                                        npcRot, parent);
        return made ? made.Value() : nullptr;
    }
    engine::SceneObject* npc = bucket.front().Get();
    bucket.erase(bucket.begin());
    // Placed before it is activated, so it does not become active at the spot where it was put
    // away.
    npc->GetTransform().SetPosition(npcPos);
    npc->GetTransform().SetRotation(npcRot);
    npc->SetActive(true);
    return npc;
}

// With an index out of range the object is neither pooled nor deactivated.
void NPCPool::DisposeNpc(engine::SceneObject& npc, int npcIdx) {
    if (npcIdx < 0 || static_cast<std::size_t>(npcIdx) >= _npcTemplatePool.size()) {
        return;
    }
    _npcTemplatePool[static_cast<std::size_t>(npcIdx)].push_back(&npc);
    npc.SetActive(false);
}

// Counts entries, including those whose object has been destroyed, since only GetNpc drops them,
// and only from the front.
std::size_t NPCPool::PooledCount(int npcIdx) const {
    if (npcIdx < 0 || static_cast<std::size_t>(npcIdx) >= _npcTemplatePool.size()) {
        return 0;
    }
    return _npcTemplatePool[static_cast<std::size_t>(npcIdx)].size();
}

}  // namespace game
