#pragma once

#include "engine/core/Result.h"
#include "game/core/AccountData.h"

namespace game {

/// Writes the account file ("/savedata/user.dat") atomically.
engine::Status SaveAccountData(const AccountData& account);
/// Reads the account file: an error when it is missing or cannot be read. An unreadable file
/// is set aside and a warning naming it is logged.
engine::Result<AccountData> LoadAccountData();
/// Whether the account file exists.
bool HasAccountData();

}  // namespace game
