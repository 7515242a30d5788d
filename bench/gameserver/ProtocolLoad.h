#pragma once

#include <string>
#include <vector>

#include "LoadEngine.h"
#include "protocol/Config.h"

namespace gameserver::bench {

/// Who plays and where: one account per connection, all with the same password.
struct Players {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 0;
    protocol::Config Protocol;
    std::vector<std::string> Wemps;
    std::string Password;
};

/// Employee numbers "bench0001" and on.
std::vector<std::string> BenchWemps(int count);

/// A save record's JSON text of about `bytes` bytes, shaped like the game's.
std::string SaveText(std::size_t bytes);

/// Logs every player in once, binding the device "bench-device-<n>"; the report counts
/// failures as errors.
LoadReport LogIn(const Players& players, int threads);

/// The SubmitSave body of the player on this connection: the save text freshly stamped and
/// encrypted as the game does it.
std::string SaveBody(const Players& players, const std::string& saveText, int connection);

/// SubmitSave of the save text from every player, each request freshly stamped and encrypted
/// as the game does it.
LoadReport SubmitSaves(const Players& players, const std::string& saveText, LoadSettings settings);

}  // namespace gameserver::bench
