#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Recycles passers-by: one first-in, first-out bucket of inactive objects per template.
/// Objects in a bucket are the pool's; active ones are the scene's.
class NPCPool {
public:
    explicit NPCPool(std::vector<engine::Asset<engine::SceneTemplate>> NpcTemplate);

    /// An object of template `npcIdx` at that place: the oldest pooled one, moved there and
    /// activated, or a new one; nullptr when the template cannot be made (logged).
    engine::SceneObject* GetNpc(int npcIdx, engine::Vec3 npcPos, engine::Quat npcRot,
                                engine::Transform* parent);
    /// Deactivates the object and keeps it in bucket `npcIdx`.
    void DisposeNpc(engine::SceneObject& npc, int npcIdx);
    /// Objects waiting in bucket `npcIdx` (tests, benchmarks).
    std::size_t PooledCount(int npcIdx) const;

private:
    std::vector<engine::Asset<engine::SceneTemplate>> _npcOriginalRef;
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> _npcTemplatePool;
};

}  // namespace game
