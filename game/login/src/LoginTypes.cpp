/*
 * Connects the login scene's components and the stats preset asset to the content system. Each
 * Describe pairs a field name with a pointer to a member, which is how designer data reaches the
 * component. RegisterLoginTypes then publishes both components by name and ties preset files to
 * the function that parses them.
 */
#include "game/login/LoginTypes.h"

#include "engine/content/ContentPack.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/login/LoginManager.h"
#include "game/login/SplashScreenManager.h"
#include "game/login/StatsPresetFile.h"
#include "game/ui/UIPopup.h"

namespace game {

// DeviceId is left out because Start fills it at run time. The unit on holdSeconds matches the
// wait in HoldThenAuthenticate, which takes the value as seconds.
void SplashScreenManager::Describe(engine::FieldList<SplashScreenManager>& fields) {
    fields.Add("StatsPreset", &SplashScreenManager::StatsPreset);
    fields.Add("popup", &SplashScreenManager::popup);
    fields.Add("holdSeconds", &SplashScreenManager::holdSeconds).Unit("seconds");
}

// The strings are separate from the member names: renaming a member in C++ does not rename its
// field, and the leading underscores belong to the field names.
void LoginManager::Describe(engine::FieldList<LoginManager>& fields) {
    fields.Add("MainSceneName", &LoginManager::MainSceneName);
    fields.Add("_loginPanel", &LoginManager::_loginPanel);
    fields.Add("_usernamePanel", &LoginManager::_usernamePanel);
    fields.Add("_passwordPanel", &LoginManager::_passwordPanel);
    fields.Add("_tapAnywhereButton", &LoginManager::_tapAnywhereButton);
    fields.Add("_usernameButton", &LoginManager::_usernameButton);
    fields.Add("_passwordButton", &LoginManager::_passwordButton);
    fields.Add("_usernameField", &LoginManager::_usernameField);
    fields.Add("_passwordField", &LoginManager::_passwordField);
    fields.Add("_backButton", &LoginManager::_backButton);
    fields.Add("_passwordVisibilityButton", &LoginManager::_passwordVisibilityButton);
    fields.Add("_passwordVisibilityText", &LoginManager::_passwordVisibilityText);
    fields.Add("_loadingIndicator", &LoginManager::_loadingIndicator);
    fields.Add("_errorText", &LoginManager::_errorText);
}

void RegisterLoginTypes(engine::ContentPack& content) {
    engine::ComponentRegistry& registry = content.Components();
    registry.Register<SplashScreenManager>("SplashScreenManager");
    registry.Register<LoginManager>("LoginManager");
    // LoadStatsPreset is passed as the parser of this kind, so a malformed preset comes back as an
    // error result and not as a half-filled asset.
    content.Assets().RegisterKind<StatsPresetAsset>("stats preset", "presets", {".stats.json"},
                                                    &LoadStatsPreset);
}

}  // namespace game
