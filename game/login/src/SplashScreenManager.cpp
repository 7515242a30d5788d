/*
 * Runs the splash screen and decides how the player enters the game. Start stores the device ID,
 * hands the optional stats preset to GameData and starts a routine that holds the screen before
 * authenticating. A readable account on the device leads to the title scene as logged in; without
 * one, an internet connection leads there as logged out, and no connection ends in a popup whose
 * callback quits. GameData carries the account and the login flag onward.
 */
#include "game/login/SplashScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/core/AccountFile.h"
#include "game/core/GameData.h"
#include "game/server/SessionPopups.h"
#include "game/ui/UIPopup.h"

namespace game {

void SplashScreenManager::Awake() {
    engine::Application::SetTargetFrameRate(-1);
}

void SplashScreenManager::Start() {
    DeviceId = engine::Device::UniqueIdentifier();
    GameData& model = GameData::Instance();
    if (StatsPreset) {
        model.CheckStatsPreset(StatsPreset.get());
    }
    StartRoutine(HoldThenAuthenticate());
}

// A holdSeconds of zero or less skips the wait, so Authenticate follows at once; 2.5 delays it by
// two and a half seconds.
engine::Routine SplashScreenManager::HoldThenAuthenticate() {
    if (holdSeconds > 0) {
        co_await engine::WaitRealSeconds{holdSeconds};
    }
    Authenticate();
}

// The stored account is tried before the connection, which lets a returning player in while
// offline. IsLoggedIn is written on both ways to the title scene, so it never keeps an earlier
// value there.
void SplashScreenManager::Authenticate() {
    engine::SceneManager& scenes = Owner().GetWorld().Scenes();
    if (LoadAccountOnDevice()) {
        scenes.LoadSceneAsync("TitleScene");
        GameData::Instance().IsLoggedIn = true;
        return;
    }
    engine::Log::Info("Account Data Not Found");
    if (!IsInternetReachable()) {
        engine::Log::Info(
            "No Internet Connection. Checking existing login information saved inside the "
            "device.");
        engine::Log::Info("Internet Connection is required to log in for the first time.");
        // The callback holds a Ref and tests it, because the popup may be answered after this
        // component is gone; a raw pointer would dangle then.
        ShowPopup(popup.Get(), "Internet Connection is required to log in for the first time.",
                  [self = engine::Ref<SplashScreenManager>(this)] {
                      if (self) {
                          self->OnNoInternetAndLocalAcc();
                      }
                  });
        return;
    }
    scenes.LoadSceneAsync("TitleScene");
    GameData::Instance().IsLoggedIn = false;
}

// Returns false both for no account and for an unreadable one, so the caller treats them alike.
// GameData is touched only after the load succeeds, so a failure leaves its account fields as they
// were.
bool SplashScreenManager::LoadAccountOnDevice() {
    if (!HasAccountData()) {
        return false;
    }
    engine::Result<AccountData> account = LoadAccountData();
    if (!account) {
        // The unreadable file has been set aside: the player signs in again.
        engine::Log::Warning("[Splash] " + account.Message());
        return false;
    }
    GameData& model = GameData::Instance();
    model.PlayerId = account->PlayerId;
    model.PlayerName = account->PlayerName;
    model.Gender = account->Gender;
    model.BranchId = account->BranchId;
    return true;
}

void SplashScreenManager::OnNoInternetAndLocalAcc() {
    engine::Application::Quit();
}

}  // namespace game
