/*
 * Keeps the active SaveSubmitter in the engine's singleton slot: Register replaces the holder and
 * Registered reads it back.
 */
#include "game/core/SaveSubmitter.h"

#include "engine/core/Singleton.h"

namespace game {

SaveSubmitter* SaveSubmitter::Registered() {
    return engine::Singleton<SaveSubmitter>::Instance();
}

void SaveSubmitter::Register(SaveSubmitter& submitter) {
    engine::Singleton<SaveSubmitter>::RegisterReplacing(submitter);
}

}  // namespace game
