#pragma once

#include <functional>
#include <string>

#include "protocol/BasicResponse.h"

namespace game {

class UIPopup;

/// The message of the no-internet popup, whose confirm quits the application.
inline constexpr const char* kNoInternetText =
    "Tidak dapat menghubungi server. Pastikan device anda terhubung ke internet.";

/// Whether the platform reports any network route (carrier data or a local network).
bool IsInternetReachable();

/// "Id (Code" of an answer's error, as the error popups write it; empty parts stay empty.
std::string ErrorCodeText(const protocol::Error& error);

/// True for an answer the transport made because no answer of the server could be read:
/// the server was not reached or its answer was unreadable. Such an answer is no verdict
/// of the server about the player.
bool IsTransportFailure(const protocol::BasicResponse& answer);

/// Shows `message` on `popup` with `onConfirm`; without a popup the message goes to the log
/// as a warning, so that nothing the player should have seen is lost silently.
void ShowPopup(UIPopup* popup, const std::string& message, std::function<void()> onConfirm);

/// The no-internet popup on `popup`: confirming quits the application.
void ShowNoInternetPopup(UIPopup* popup);

/// The shared message popup of the user interface, or nullptr.
UIPopup* SharedPopup();

/// The HUD's message popup while a game runs, else the shared one, or nullptr.
UIPopup* HudPopup();

}  // namespace game
