#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/core/AccountData.h"
#include "game/core/ExportedGameData.h"

namespace game {

/// The save record as JSON text: one compact object, keys in field order. The JSON save file,
/// the server's save payload and what a login restores.
std::string ToJsonText(const ExportedGameData& record);
/// Reads JSON text into `record` (which keeps its defaults for missing keys); an error names
/// the first field of the wrong kind. Use `record` only on success.
engine::Status FromJsonText(std::string_view text, ExportedGameData& record);

/// The bytes of the binary save file for `record`.
std::string ToBinarySave(const ExportedGameData& record);
/// Reads the bytes of a binary save file; an error says what is wrong with them (truncated,
/// corrupted, another kind of file, an unknown format version). Use `record` only on success.
engine::Status FromBinarySave(std::string_view bytes, ExportedGameData& record);

/// The bytes of the account file for `account`.
std::string ToBinaryAccount(const AccountData& account);
/// Reads the bytes of an account file, as FromBinarySave does.
engine::Status FromBinaryAccount(std::string_view bytes, AccountData& account);

}  // namespace game
