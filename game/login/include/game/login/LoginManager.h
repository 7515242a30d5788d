#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {
class SceneObject;
template <class T>
class FieldList;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace protocol {
struct DeviceValidationResponse;
}  // namespace protocol

namespace game {

/// The title screen's sign-in: on the tap a returning player's device is validated, a new
/// player fills in the employee number and the password; then the account file is written,
/// the server's save restored, a play session reported and the main scene opened.
class LoginManager : public engine::Component {
public:
    /// Designer fields: MainSceneName, the panels, buttons and fields of the login form, and
    /// the password panel's back and show/hide buttons, the loading indicator and the error
    /// line.
    static void Describe(engine::FieldList<LoginManager>& fields);

    std::string MainSceneName = "MainScene";
    engine::Ref<engine::SceneObject> _loginPanel;
    engine::Ref<engine::SceneObject> _usernamePanel;
    engine::Ref<engine::SceneObject> _passwordPanel;
    /// Full-screen button that starts the sign-in.
    engine::Ref<engine::ui::Button> _tapAnywhereButton;
    /// "Next" of the employee-number panel.
    engine::Ref<engine::ui::Button> _usernameButton;
    /// Login button of the password panel.
    engine::Ref<engine::ui::Button> _passwordButton;
    engine::Ref<engine::ui::InputField> _usernameField;
    engine::Ref<engine::ui::InputField> _passwordField;
    /// "Back" of the password panel: to the employee-number panel, as the back key.
    engine::Ref<engine::ui::Button> _backButton;
    /// Shows or hides the typed password; its caption says which it does next.
    engine::Ref<engine::ui::Button> _passwordVisibilityButton;
    engine::Ref<engine::ui::Text> _passwordVisibilityText;
    /// Shown while a server call is in flight.
    engine::Ref<engine::SceneObject> _loadingIndicator;
    /// The form's line that keeps the last refusal in view after its popup closed.
    engine::Ref<engine::ui::Text> _errorText;

    /// Set at start: LoginSuccessAction.
    std::function<void()> OnLoginSuccess;
    /// Set at start: back to the cleared employee-number panel.
    std::function<void()> OnLoginFailed;

    /// The sign-in after the tap.
    engine::Routine CheckLogin();
    /// Shows the login form on its employee-number panel, cleared.
    void SpawnLoginPage();
    /// Back from the password panel to the employee-number panel (the number stays).
    void backToFillUsername();
    /// Asks whether to quit the application.
    void ShowConfirmQuitPopup();
    /// Checks the password and sends the login.
    void Login();
    /// Signs in without the server, from the account file or as a made-up player. No screen
    /// calls it.
    void SendLoginRequest(const std::string& username, const std::string& password);
    /// Stores the account and restores the save from the server, then opens the main scene.
    void LoginSuccessAction();
    /// Opens the main scene as the only scene.
    void GoToMainScene();
    /// Confirm action of error popups that only close.
    void OnClosePopup();
    /// Quits the application.
    void OnConfirmQuit();
    /// Designer-bound log-out entry: Logout().
    void LogoutEditor();
    /// Logs out from the title screen and starts again at the splash.
    void Logout();
    /// Switches the password between hidden and shown characters.
    void TogglePasswordVisibility();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnUsernameButton();
    void OnPasswordButton();
    void OnDeviceValidationAnswer(const protocol::DeviceValidationResponse& answer);
    void OnDeviceValidated(bool isValid);
    void OnSaveRetrieved(const std::string& saveData);
    void ShowTapToStart();
    void SetLoading(bool loading);
    void SetErrorLine(const std::string& message);
    void SetPasswordHidden(bool hidden);
};

/// The model's gender for the server's gender letter: "female" for "F" in any case, else
/// "male".
std::string GenderFromServer(const std::string& gender);

/// Starts the game manager's start routine once the next scene has loaded, then stops
/// listening (the subscription outlives the title screen).
void StartGameOnNextSceneLoad(engine::SceneManager& scenes);

}  // namespace game
