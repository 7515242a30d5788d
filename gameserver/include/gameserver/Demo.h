#pragma once

#include "gameserver/Passwords.h"
#include "gameserver/store/Result.h"
#include "gameserver/store/Store.h"

namespace gameserver {

/// The demo account's employee number and password, for trying the game out.
inline constexpr const char* kDemoWemp = "1000001";
inline constexpr const char* kDemoPassword = "demo1234";

/// Adds, once, the demo account and an active event 1, so that the game can be signed in to
/// at once. Runs again without changing anything.
Status SetUpDemo(store::Store& store, const PasswordSettings& passwords);

}  // namespace gameserver
