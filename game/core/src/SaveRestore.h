#pragma once

#include "game/core/ExportedGameData.h"

namespace game {

class GameData;

/// Where a restored record came from; each source restores its own set of fields.
enum class SaveSource { JsonFile, BinaryFile, ServerText };

/// Copies the fields that `source` restores from `record` into `model`; the record's lists
/// replace the model's. The indexes are left for the caller to rebuild.
void Restore(ExportedGameData&& record, GameData& model, SaveSource source);

}  // namespace game
