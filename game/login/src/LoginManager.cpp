/*
 * Carries the player from the first tap on the title screen to the loading of the main scene. The
 * tap starts CheckLogin, which either shows the form or has the server validate the stored player;
 * a valid device and a completed form both end in OnLoginSuccess. That step stores the account,
 * fetches the save and loads the main scene, where a listener registered in Start begins the game.
 * The steps pass the player's data through the shared GameData model, so it must be filled before
 * OnLoginSuccess is called. Server answers arrive in callbacks that do nothing once this component
 * is gone.
 */
#include "game/login/LoginManager.h"

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/AccountFile.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/server/SessionPopups.h"
#include "game/server/ZELServerManager.h"
#include "game/ui/UIGeneralController.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupConfirm.h"

namespace game {

namespace {

using Self = engine::Ref<LoginManager>;

// Characters, not bytes: an Indonesian password may hold letters outside ASCII.
std::size_t CharacterCount(const std::string& text) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the mask
    // 0xC0 turns into 0x80. Leaving them out counts one per character: "é" is C3 A9, where C3
    // gives C0 and counts, and A9 gives 80 and does not.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string DeviceId() {
    return engine::Device::UniqueIdentifier();
}

std::string ServerErrorText(const protocol::Error& error) {
    return "Error connecting to server \n Code: " + ErrorCodeText(error) + ")";
}

// Null, with a log entry, when there is no session component. Callers must test the result and
// stop.
IServerManager* Server() {
    ZELServerManager* session = ZELServerManager::Instance();
    if (!session) {
        engine::Log::Error("[Login] No session component: the game cannot reach its server.");
        return nullptr;
    }
    return &session->ServerManager();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

// A listener that calls `member` while the login manager lives.
std::function<void()> Bound(LoginManager* self, void (LoginManager::*member)()) {
    // Captures a Ref instead of the plain pointer, because buttons, popups and the back key may
    // keep the function longer than this component lives.
    return [ref = Self(self), member] {
        if (ref) {
            (ref.Get()->*member)();
        }
    };
}

// A server callback that hands the answer to `member` while the login manager lives.
template <class Response>
std::function<void(const Response&)> Answer(LoginManager* self,
                                            void (LoginManager::*member)(const Response&)) {
    // Same guard as Bound, for callbacks with an argument: an answer that arrives after the title
    // screen is gone is dropped.
    return [ref = Self(self), member](const Response& answer) {
        if (ref) {
            (ref.Get()->*member)(answer);
        }
    };
}

}  // namespace

std::string GenderFromServer(const std::string& gender) {
    return gender == "F" || gender == "f" ? "female" : "male";
}

void LoginManager::Awake() {
    auto bind = [this](const engine::Ref<engine::ui::Button>& button, void (LoginManager::*m)()) {
        if (engine::ui::Button* b = button.Get()) {
            b->onClick.AddListener(Bound(this, m));
        }
    };
    if (engine::ui::Button* tap = _tapAnywhereButton.Get()) {
        tap->onClick.AddListener([self = Self(this)] {
            if (!self) {
                return;
            }
            engine::ui::Button* button = self->_tapAnywhereButton.Get();
            // The button is disabled and hidden before the routine starts, so a second tap cannot
            // start a second sign-in beside the first. ShowTapToStart undoes both.
            button->SetInteractable(false);
            button->Owner().SetActive(false);
            self->StartRoutine(self->CheckLogin());
        });
    }
    bind(_usernameButton, &LoginManager::OnUsernameButton);
    bind(_passwordButton, &LoginManager::OnPasswordButton);
    bind(_passwordVisibilityButton, &LoginManager::TogglePasswordVisibility);
    bind(_backButton, &LoginManager::backToFillUsername);
}

// Prepares what the first tap relies on: the scene listener, the two outcome functions and the
// back key. The listener has to be in place before GoToMainScene loads the next scene, or the game
// would not be started there.
void LoginManager::Start() {
    StartGameOnNextSceneLoad(Owner().GetWorld().Scenes());
    OnLoginSuccess = Bound(this, &LoginManager::LoginSuccessAction);
    OnLoginFailed = Bound(this, &LoginManager::SpawnLoginPage);
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        // The first back action of this screen. OnUsernameButton registers another one for the
        // password panel, and backToFillUsername takes that one off again.
        buttons->RegisterBackAction(Bound(this, &LoginManager::ShowConfirmQuitPopup));
    }
    SetLoading(false);
    SetErrorLine("");
    SetPasswordHidden(true);
}

engine::Routine LoginManager::CheckLogin() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(1);
    }
    co_await engine::WaitFrame{};
    GameData& model = GameData::Instance();
    // Without a stored account there is no player to validate, so the form comes up with no server
    // call.
    if (!model.IsLoggedIn) {
        SpawnLoginPage();
        co_return;
    }
    if (!IsInternetReachable()) {
        ShowNoInternetPopup(SharedPopup());
        co_return;
    }
    SetLoading(true);
    // Comes before the validation, which reads PlayerId from the model.
    model.LoadFromDevice(true);
    // Keeps the loading indicator up for at least a second, however fast the server answers.
    co_await engine::WaitSeconds{1};
    IServerManager* server = Server();
    // Without a server no answer will come, so the indicator is taken down and the tap button
    // brought back here.
    if (!server) {
        SetLoading(false);
        ShowTapToStart();
        co_return;
    }
    // The routine ends with this call; the sign-in goes on in OnDeviceValidationAnswer.
    server->ValidateDevice(model.PlayerId, DeviceId(),
                           Answer(this, &LoginManager::OnDeviceValidationAnswer));
}

void LoginManager::OnDeviceValidationAnswer(const protocol::DeviceValidationResponse& answer) {
    // Comes first, so that the indicator is gone for an error as well as for a verdict.
    SetLoading(false);
    if (answer.Error) {
        // No answer of the server is no verdict: keep everything and let the player tap
        // again. A refusal of the server ends the application, as it always did.
        ShowPopup(SharedPopup(), ServerErrorText(*answer.Error),
                  IsTransportFailure(answer) ? Bound(this, &LoginManager::ShowTapToStart)
                                             : Bound(this, &LoginManager::OnConfirmQuit));
        return;
    }
    // The verdict is read only from an answer without an error; a failed call must not count as an
    // invalid device, since that would delete the local files.
    OnDeviceValidated(answer.IsDeviceValid);
}

// An invalid device loses its local save and account and has to sign in through the form. A valid
// one goes the same way as a fresh login, so its account file is written again and its save
// fetched from the server.
void LoginManager::OnDeviceValidated(bool isValid) {
    if (!isValid) {
        GameData& model = GameData::Instance();
        model.DeleteSaveData();
        model.DeleteAccountData();
        // Otherwise a later tap would send CheckLogin to the validation again instead of to the
        // form.
        model.IsLoggedIn = false;
        engine::Log::Warning("DEVICE ID NOT VALID, NEED RELOGIN");
        SpawnLoginPage();
        return;
    }
    if (OnLoginSuccess) {
        OnLoginSuccess();
    }
}

// Clears only the number. The password is cleared by OnUsernameButton each time its panel is
// shown.
void LoginManager::SpawnLoginPage() {
    SetActive(_loginPanel, true);
    SetActive(_usernamePanel, true);
    if (engine::ui::InputField* field = _usernameField.Get()) {
        field->SetText("");
    }
    SetActive(_passwordPanel, false);
}

void LoginManager::backToFillUsername() {
    SetActive(_loginPanel, true);
    SetActive(_usernamePanel, true);
    SetActive(_passwordPanel, false);
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        // Takes off the action that OnUsernameButton registered on the way in. The two calls
        // belong together: without this one the back key would keep returning to a panel that is
        // already shown.
        buttons->UnregisterBackAction();
    }
}

void LoginManager::ShowConfirmQuitPopup() {
    if (UIPopupConfirm* confirm = UIGeneralController::GetUIPopupConfirm()) {
        confirm->Open("Apakah anda yakin ingin keluar aplikasi?",
                      Bound(this, &LoginManager::OnConfirmQuit), nullptr);
    }
}

// Tests only that something was typed; whether the number exists is found out by the server in
// Login.
void LoginManager::OnUsernameButton() {
    engine::ui::InputField* number = _usernameField.Get();
    if (!number || number->GetText().empty()) {
        SetErrorLine("Wemp tidak boleh kosong.");
        // The popup goes away when closed, while the error line stays on the form, so the text is
        // given to both.
        ShowPopup(SharedPopup(), "Wemp tidak boleh kosong.", nullptr);
        SpawnLoginPage();
        return;
    }
    SetErrorLine("");
    SetActive(_usernamePanel, false);
    if (engine::ui::InputField* password = _passwordField.Get()) {
        // A password typed for an earlier number is not carried over to this one.
        password->SetText("");
    }
    SetActive(_passwordPanel, true);
    // Showing the characters holds for one visit to the panel; each new visit starts hidden.
    SetPasswordHidden(true);
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        buttons->RegisterBackAction(Bound(this, &LoginManager::backToFillUsername));
    }
}

// The connection is tested before the password, so an offline player keeps what was typed and can
// press again.
void LoginManager::OnPasswordButton() {
    if (IsInternetReachable()) {
        Login();
    } else {
        ShowNoInternetPopup(SharedPopup());
    }
}

void LoginManager::Login() {
    engine::ui::InputField* password = _passwordField.Get();
    engine::ui::InputField* number = _usernameField.Get();
    // Three characters or fewer are refused: "abc" stops here, "abcd" is sent. "éé" has four bytes
    // but only two characters and is refused too.
    if (!password || !number || CharacterCount(password->GetText()) <= 3) {
        SetErrorLine("Password minimal 4 karakter.");
        ShowPopup(SharedPopup(), "Password minimal 4 karakter.", nullptr);
        SpawnLoginPage();
        return;
    }
    IServerManager* server = Server();
    // Comes before the button is disabled and the indicator shown, so the form stays usable when
    // there is no server.
    if (!server) {
        return;
    }
    if (engine::ui::Button* button = _passwordButton.Get()) {
        // Keeps a second press from sending another login while the first is pending. The failure
        // branch of the answer enables it again.
        button->SetInteractable(false);
    }
    SetLoading(true);
    server->Login(
        number->GetText(), password->GetText(), DeviceId(),
        [self = Self(this)](const protocol::LoginResponse& answer) {
            if (!self) {
                return;
            }
            self->SetLoading(false);
            // The number is the one field that must be there, as it becomes the PlayerId and is
            // read below without a fallback. An answer without it is treated as a failure even if
            // the server reported no error.
            const bool complete = answer.userData && answer.userData->Wemp;
            if (answer.Error || !complete) {
                if (engine::ui::Button* button = self->_passwordButton.Get()) {
                    button->SetInteractable(true);
                }
                // An answer without the player's data cannot sign anyone in.
                const std::string message =
                    answer.Error ? ServerErrorText(*answer.Error)
                                 : "Data akun dari server tidak lengkap. Silakan coba lagi.";
                // Code 3002 gets a plain sentence in the error line, while the popup still shows
                // the text with the code. Other failures show the same message in both. An error
                // without a code does not match 3002.
                self->SetErrorLine(answer.Error && answer.Error->Code == "3002"
                                       ? "Nomor pegawai atau password salah."
                                       : message);
                ShowPopup(SharedPopup(), message, Bound(self.Get(), &LoginManager::OnClosePopup));
                // Set in Start to SpawnLoginPage, so after a failure the player begins again with
                // an empty number.
                if (self->OnLoginFailed) {
                    self->OnLoginFailed();
                }
                return;
            }
            const protocol::User& user = *answer.userData;
            engine::Log::Info(*user.Wemp);
            GameData& model = GameData::Instance();
            // The model has to be complete before OnLoginSuccess runs, since LoginSuccessAction
            // takes the account and the id for the save request from it.
            model.PlayerId = *user.Wemp;
            model.PlayerName = user.Name.value_or("");
            // A missing gender becomes an empty string and therefore "male".
            model.Gender = GenderFromServer(user.Gender.value_or(""));
            model.BranchId = user.BranchId.value_or("");
            model.EventId = answer.eventId;
            if (self->OnLoginSuccess) {
                self->OnLoginSuccess();
            }
        });
}

// The password is ignored. A missing account file and one that cannot be read both count as no
// account and lead to the made-up player.
void LoginManager::SendLoginRequest(const std::string& username, const std::string&) {
    GameData& model = GameData::Instance();
    engine::Result<AccountData> account =
        HasAccountData() ? LoadAccountData() : engine::Status::Error("no account file");
    if (account) {
        model.PlayerId = account->PlayerId;
        model.PlayerName = account->PlayerName;
        model.Gender = account->Gender;
        model.BranchId = account->BranchId;
    } else {
        engine::Log::Info("Dummy: Login using credentials - " + username + " | " + DeviceId());
        std::random_device seed;
        // Both ends are included, so the id has seven digits, from 1000000 to 1999998.
        std::uniform_int_distribution<int> digits(1000000, 1999998);
        model.PlayerId = std::to_string(digits(seed));
        model.PlayerName = "Default Player";
        model.Gender = "male";
        model.BranchId = "BID001";
        model.Coins = 100000;
        model.CurrentStamina = 100;
        model.CurrentDay = 0;
    }
    // With the function set in Start this still writes the account file and asks the server for
    // the save under the id chosen above.
    if (OnLoginSuccess) {
        OnLoginSuccess();
    }
}

// Common end of both sign-in ways. The account is written before the save is requested, because
// the retry after a lost connection counts on it being stored.
void LoginManager::LoginSuccessAction() {
    GameData& model = GameData::Instance();
    AccountData account;
    account.PlayerId = model.PlayerId;
    account.PlayerName = model.PlayerName;
    account.PlayerUserName = model.Username;
    account.Gender = model.Gender;
    // The account file never holds the password: the server's session is the proof.
    if (engine::Status written = SaveAccountData(account); !written) {
        // A failed write is only logged, and the sign-in goes on with the data in the model.
        engine::Log::Warning("[Login] The account could not be stored: " + written.Message());
    }
    if (!IsInternetReachable()) {
        ShowNoInternetPopup(SharedPopup());
        return;
    }
    IServerManager* server = Server();
    if (!server) {
        return;
    }
    SetLoading(true);
    server->RetrieveSave(
        model.PlayerId, DeviceId(), [self = Self(this)](const protocol::SaveResponse& answer) {
            if (!self) {
                return;
            }
            self->SetLoading(false);
            if (answer.Error) {
                // A transport failure brings the tap button back for another try; an error
                // reported by the server leads to quitting. Only the first case marks the player
                // as logged in, and a mark that is already set stays.
                const bool retry = IsTransportFailure(answer);
                // The account is stored: the tap that tries again takes the returning
                // player's path.
                GameData::Instance().IsLoggedIn = GameData::Instance().IsLoggedIn || retry;
                ShowPopup(SharedPopup(),
                          "FAILED TO RETRIEVE SAVE ERROR: \n" + answer.Error->Code.value_or("") +
                              ". Please try again later",
                          retry ? Bound(self.Get(), &LoginManager::ShowTapToStart)
                                : Bound(self.Get(), &LoginManager::OnConfirmQuit));
                return;
            }
            // A missing save is passed on as an empty string, which OnSaveRetrieved takes as
            // nothing to load.
            self->OnSaveRetrieved(answer.saveData ? answer.saveData->SaveData.value_or("") : "");
        });
}

// The order matters: the server's save is loaded into the model first, so that the copy written to
// the device holds it, and the scene change comes last. With empty save data the model is kept and
// written as it is.
void LoginManager::OnSaveRetrieved(const std::string& saveData) {
    GameData& model = GameData::Instance();
    if (!saveData.empty()) {
        model.LoadFromJSON(saveData);
    }
    if (ZELServerManager* session = ZELServerManager::Instance()) {
        session->SubmitPlaySession();
    }
    model.SaveToDevice(true);
    GoToMainScene();
}

void LoginManager::GoToMainScene() {
    if (ButtonManager* buttons = ButtonManager::Instance()) {
        // The back actions registered here belong to the title screen and would otherwise still be
        // waiting in the main scene.
        buttons->EmptyActionStack();
    }
    if (engine::ui::Button* tap = _tapAnywhereButton.Get()) {
        tap->SetInteractable(true);
    }
    // The title's shared popups end here: the main scene's user interface brings its own,
    // which the HUD's windows point at.
    if (UIGeneralController* shared = UIGeneralController::Instance()) {
        engine::Destroy(&shared->Owner());
    }
    // StartGameOnNextSceneLoad compares the loaded scene with this same name. Change both
    // together, or the scene opens without a game being started.
    Owner().GetWorld().Scenes().LoadSceneAsync("MainScene", engine::LoadSceneMode::Single);
}

void LoginManager::OnClosePopup() {}

void LoginManager::OnConfirmQuit() {
    engine::Application::Quit();
}

void LoginManager::LogoutEditor() {
    Logout();
}

// Local data is deleted only after the server has accepted the log-out. On an error the save, the
// account and the scene stay, and the player can try again.
void LoginManager::Logout() {
    IServerManager* server = Server();
    if (!server) {
        return;
    }
    server->Logout(GameData::Instance().PlayerId,
                   [self = Self(this)](const protocol::LoginResponse& answer) {
                       if (!self) {
                           return;
                       }
                       if (answer.Error) {
                           ShowPopup(SharedPopup(), ServerErrorText(*answer.Error),
                                     Bound(self.Get(), &LoginManager::OnClosePopup));
                           return;
                       }
                       GameData& model = GameData::Instance();
                       model.DeleteSaveData();
                       model.DeleteAccountData();
                       self->Owner().GetWorld().Scenes().LoadSceneAsync(
                           "SplashScreen", engine::LoadSceneMode::Single);
                   });
}

void LoginManager::TogglePasswordVisibility() {
    engine::ui::InputField* field = _passwordField.Get();
    // The field's content type is the only record of the state, so there is no flag to keep in
    // step. Password turns to shown, another type turns to hidden, and a missing field counts as
    // hidden.
    SetPasswordHidden(!field || field->GetContentType() != engine::ui::ContentType::Password);
}

// Changes field and caption together, so the caption cannot drift from the state. Start,
// OnUsernameButton and the toggle all go through here.
void LoginManager::SetPasswordHidden(bool hidden) {
    if (engine::ui::InputField* field = _passwordField.Get()) {
        field->SetContentType(hidden ? engine::ui::ContentType::Password
                                     : engine::ui::ContentType::Standard);
    }
    if (engine::ui::Text* caption = _passwordVisibilityText.Get()) {
        caption->SetText(hidden ? "Tampilkan" : "Sembunyikan");
    }
}

// Returns to the state before the tap. The form is hidden as well, since a failed save request can
// follow a login that was typed in. The button needs both calls, because the tap had hidden and
// disabled it.
void LoginManager::ShowTapToStart() {
    SetActive(_loginPanel, false);
    if (engine::ui::Button* tap = _tapAnywhereButton.Get()) {
        tap->Owner().SetActive(true);
        tap->SetInteractable(true);
    }
}

void LoginManager::SetLoading(bool loading) {
    SetActive(_loadingIndicator, loading);
}

void LoginManager::SetErrorLine(const std::string& message) {
    if (engine::ui::Text* line = _errorText.Get()) {
        // Works on a copy, as callers show the same text with its line breaks in a popup. "server
        // \n Code" becomes a single line with spaces; an empty message clears the line.
        std::string oneLine = message;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        line->SetText(oneLine);
    }
}

void StartGameOnNextSceneLoad(engine::SceneManager& scenes) {
    // The id is known only once the listener has been added, yet the listener needs it to remove
    // itself. The shared number lets it read the value filled in afterwards; a plain copy would
    // stay 0.
    auto id = std::make_shared<int>(0);
    *id = scenes.AddSceneLoadedListener([&scenes, id](engine::Scene& scene, engine::LoadSceneMode) {
        // Comes before the name test, so the first scene load uses the listener up whichever scene
        // it is. The lines below use nothing captured, so they do not depend on the listener still
        // existing.
        scenes.RemoveSceneLoadedListener(*id);
        // A logout from the title screen loads the splash instead: no game starts there.
        if (scene.Name() != "MainScene") {
            return;
        }
        // Read when the scene has loaded, not when the listener was added in Start, because the
        // sign-in fills the id and the name in between.
        const GameData& model = GameData::Instance();
        GameManager& manager = GameManager::Instance();
        // The routine runs on the game manager and not on the login manager, whose scene has just
        // been replaced.
        manager.StartRoutine(manager.StartGame(model.PlayerId, model.PlayerName));
    });
}

}  // namespace game
